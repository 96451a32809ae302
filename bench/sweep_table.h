// The rows of the batch benchmarks: the worked example's given conditions with f, Bm and ACVmin
// swept, each at its own pace, as bench/design_rows.sh writes them for the scripts; and an output
// that takes the batch's text and keeps nothing.
#pragma once

#include <cstdio>
#include <streambuf>
#include <string>

namespace quenvar::bench {

// The given conditions of row i.
struct SweepRow {
    int acvMin;
    int f;
    double bm;
};
inline SweepRow sweepRow(int i) {
    return {85 + i / 36381 % 10, 20 + i % 181, 0.1 + i / 181 % 201 * 0.001};
}

// The table of the first rows, with its heading.
inline std::string sweepTable(int rows) {
    std::string table = "ACVmin,ACVmax,Vo,Io,efficiency,f,Vf,Dmax,Bm,Ae\n";
    char line[96];
    for (int i = 0; i < rows; ++i) {
        const SweepRow row = sweepRow(i);
        std::snprintf(line, sizeof line, "%d,265,12,5,0.86,%d,0.4,0.5,%.3f,1.19\n", row.acvMin,
                      row.f, row.bm);
        table += line;
    }
    return table;
}

class DiscardingBuffer final : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace quenvar::bench
