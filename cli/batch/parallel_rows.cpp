#include "parallel_rows.h"

#include <string_view>
#include <thread>

#include "chunk_writer.h"
#include "csv.h"
#include "malformed_record.h"
#include "quenvar/extended.h"
#include "row_computer.h"
#include "rows_output.h"

namespace quenvar::cli::batch {

namespace {

// Computes a chunk's rows into its output, each row's cells viewed where the reader put them.
void computeChunk(const TableLayout& layout, Chunk& chunk, RowComputer& computer,
                  std::vector<std::string_view>& cells) {
    for (Chunk::Row& row : chunk.rows) {
        if (!row.problem.empty()) {
            appendMalformedRow(layout, row.lines, row.problem, chunk.output);
            row.outcome = RowOutcome{};
            continue;
        }
        cells.clear();
        std::size_t begin = row.firstCell == 0 ? 0 : chunk.cellEnds[row.firstCell - 1];
        for (std::size_t cell = row.firstCell; cells.size() < computer.columns(); ++cell) {
            cells.emplace_back(chunk.cellText.data() + begin, chunk.cellEnds[cell] - begin);
            begin = chunk.cellEnds[cell];
        }
        row.outcome = computer.appendRow(cells, chunk.output);
    }
}

}  // namespace

ParallelRows::ParallelRows(const TableLayout& layout, char separator, unsigned workers)
    : layout_(layout), separator_(separator), workers_(workers), queue_(workers) {}

void ParallelRows::sendRows() {
    if (chunk_ != nullptr && !chunk_->rows.empty()) {
        queue_.submit(chunk_);
        chunk_ = nullptr;
    }
}

void ParallelRows::run(CsvReader& reader, const RowsOutput& output) {
    ChunkWriter writer(output);
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < workers_; ++i)
        workers.emplace_back([this, &writer] { work(writer); });
    try {
        read(reader, output.tally.rows);
    } catch (...) {
        sendRows();
        queue_.close();
        throw;  // the workers end with what was read, and are joined
    }
    sendRows();
    queue_.close();
}

// A worker: computes the chunks it takes, and writes them when their turn comes.
void ParallelRows::work(ChunkWriter& writer) {
    establishFloatingPointSettings();
    RowComputer computer(layout_, separator_);
    std::vector<std::string_view> cells;
    while (Chunk* chunk = queue_.takeToCompute()) {
        computeChunk(layout_, *chunk, computer, cells);
        queue_.computed(chunk, writer);
    }
}

void ParallelRows::read(CsvReader& reader, std::uint64_t rowsBefore) {
    CsvRecord record;
    std::uint64_t rows = rowsBefore;
    while (reader.read(record)) {
        if (chunk_ == nullptr) {
            chunk_ = queue_.takeFree();
            if (chunk_ == nullptr) return;  // the output failed
            chunk_->firstRow = rows + 1;
        }
        chunk_->add(record, problemOf(record, layout_.columns.size()));
        ++rows;
        if (chunk_->full()) sendRows();
    }
}

}  // namespace quenvar::cli::batch
