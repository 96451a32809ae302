// Cost per row of the batch mode, and the share of it that the CSV layer takes: the whole batch
// on a table in memory, the reader alone, and the writer alone on a row of results.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "batch.h"
#include "csv.h"
#include "quenvar/commands.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"
#include "sweep_table.h"

namespace {

using quenvar::bench::DiscardingBuffer;
using quenvar::bench::sweepTable;

constexpr int kRows = 20000;

// The argument is the number of threads that compute rows.
void BM_BatchRows(benchmark::State& state) {
    const std::string table = sweepTable(kRows);
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostringstream err;
    quenvar::cli::BatchSettings settings;
    settings.jobs = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::istringstream in(table);
        const int status = quenvar::cli::runBatch(settings, in, out, err);
        if (status != 0) state.SkipWithError("a row failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BatchRows)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CsvReadRows(benchmark::State& state) {
    const std::string table = sweepTable(kRows);
    for (auto _ : state) {
        std::istringstream in(table);
        quenvar::cli::StreamSource source(in);
        quenvar::cli::CsvReader reader(source);
        quenvar::cli::CsvRecord record;
        std::size_t cells = 0;
        while (reader.read(record))
            cells += record.cells.size();
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * (kRows + 1));
}
BENCHMARK(BM_CsvReadRows)->Unit(benchmark::kMillisecond);

void BM_CsvWriteRow(benchmark::State& state) {
    // The row of the worked example: the initial texts after both commands.
    quenvar::MemoryFieldStore fields;
    quenvar::StandardErrorSink standardError;
    quenvar::flybackDesign(fields, {standardError});
    quenvar::strandEquivalence(fields, {standardError});
    std::vector<std::string> cells;
    for (const quenvar::FieldInfo& field : quenvar::kFields)
        cells.emplace_back(fields.text(field.id));
    cells.emplace_back("ok");
    std::string line;
    for (auto _ : state) {
        line.clear();
        for (const std::string& cell : cells) {
            quenvar::cli::appendCsvCell(line, cell);
            line += ',';
        }
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CsvWriteRow);

}  // namespace
