// What --checks adds to a row of the batch, and the floor under it. First the whole batch per
// row, one job, a table in memory, without and with --checks; then, each alone on rows of the
// sweep, the two things that --checks adds: computing the checks, and writing their values (64 of
// the 87 have one in these rows; the rest are n/a or gauges). The values are written as the row
// writes them and with the plainest fast writers of shortest texts there are, {fmt}'s and the C++
// library's std::to_chars; and Dragonbox's search for their shortest digits alone, which every
// one of those writers does before it writes a character. A row with checks costs at least a
// plain row plus that search, and in practice a plain row, the checks and the fastest writer.
#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "batch.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/design_session.h"
#include "quenvar/fields.h"
#include "quenvar/shortest_text.h"
#include "sweep_table.h"

namespace {

using quenvar::bench::DiscardingBuffer;
using quenvar::bench::SweepRow;
using quenvar::bench::sweepRow;
using quenvar::bench::sweepTable;

constexpr int kRows = 20000;

// The whole batch per row; the argument is 1 with --checks.
void BM_BatchRow(benchmark::State& state) {
    const std::string table = sweepTable(kRows);
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostringstream err;
    quenvar::cli::BatchSettings settings;
    settings.jobs = 1;
    settings.checks = state.range(0) != 0;
    for (auto _ : state) {
        std::istringstream in(table);
        const int status = quenvar::cli::runBatch(settings, in, out, err);
        if (status != 0) state.SkipWithError("a row failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BatchRow)->ArgName("checks")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The sessions of a few rows of the sweep, pressed as the batch presses them.
constexpr int kSampleRows = 64;
constexpr int kSampleStride = 313;  // rows apart, so that f, Bm and ACVmin all vary

using PressedRows = std::vector<std::unique_ptr<quenvar::DesignSession>>;

PressedRows pressedRows() {
    quenvar::StandardErrorSink standardError;
    PressedRows rows;
    for (int i = 0; i < kSampleRows; ++i) {
        const SweepRow row = sweepRow(i * kSampleStride);
        auto session = std::make_unique<quenvar::DesignSession>();
        char bm[16];
        std::snprintf(bm, sizeof bm, "%.3f", row.bm);
        session->setText(quenvar::Field::ACVmin, std::to_string(row.acvMin));
        session->setText(quenvar::Field::f, std::to_string(row.f));
        session->setText(quenvar::Field::Bm, bm);
        session->press(quenvar::Command::count, standardError);
        session->press(quenvar::Command::count2, standardError);
        rows.push_back(std::move(session));
    }
    return rows;
}

// The values of the checks of those rows, one vector a row; n/a and gauges have none.
std::vector<std::vector<double>> checkValues(const PressedRows& rows) {
    std::vector<std::vector<double>> values;
    for (const auto& session : rows) {
        std::vector<double>& row = values.emplace_back();
        for (const quenvar::CheckResult& result : session->checks()) {
            if (result.value) row.push_back(*result.value);
        }
    }
    return values;
}

// Computing the 87 checks of a row, as the batch asks its session for them.
void BM_RunChecks(benchmark::State& state) {
    const PressedRows rows = pressedRows();
    std::size_t next = 0;
    for (auto _ : state) {
        const quenvar::CheckResults results = rows[next]->checks();
        benchmark::DoNotOptimize(results.data());
        next = (next + 1) % rows.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunChecks);

// Writing the values of a row's checks into a buffer, by the writer given.
template <typename Writer>
void writeValues(benchmark::State& state, Writer write) {
    const std::vector<std::vector<double>> values = checkValues(pressedRows());
    std::array<char, (quenvar::kMaxShortestTextSize + 1) * quenvar::kCheckCount> buffer;
    std::size_t next = 0;
    std::size_t count = 0;
    for (auto _ : state) {
        char* at = buffer.data();
        for (const double value : values[next]) {
            at = write(at, value);
            *at++ = ',';
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
        count += values[next].size();
        next = (next + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["values"] = static_cast<double>(count) / static_cast<double>(state.iterations());
}

// Only the shortest digits of the values, by Dragonbox, as the row's writer takes them: what
// any writer of shortest texts must work out, before it lays out a single character.
void BM_CheckValueDigits_Dragonbox(benchmark::State& state) {
    const std::vector<std::vector<double>> values = checkValues(pressedRows());
    std::size_t next = 0;
    for (auto _ : state) {
        std::uint64_t digits = 0;
        for (const double value : values[next]) {
            // Zero has no digits to search for.
            if (value != 0)
                digits += fmt::detail::dragonbox::to_decimal(std::fabs(value)).significand;
        }
        benchmark::DoNotOptimize(digits);
        next = (next + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckValueDigits_Dragonbox);

void BM_WriteCheckValues_Quenvar(benchmark::State& state) {
    writeValues(state, [](char* at, double value) {
        return at + quenvar::shortestText(
                        value, quenvar::ShortestTextBuffer(at, quenvar::kMaxShortestTextSize));
    });
}
BENCHMARK(BM_WriteCheckValues_Quenvar);

void BM_WriteCheckValues_Fmt(benchmark::State& state) {
    writeValues(
        state, [](char* at, double value) { return fmt::format_to(at, FMT_COMPILE("{}"), value); });
}
BENCHMARK(BM_WriteCheckValues_Fmt);

void BM_WriteCheckValues_ToChars(benchmark::State& state) {
    writeValues(state, [](char* at, double value) {
        return std::to_chars(at, at + quenvar::kMaxShortestTextSize, value).ptr;
    });
}
BENCHMARK(BM_WriteCheckValues_ToChars);

}  // namespace
