// The rows on their way from the reader to the workers and out again, a chunk at a time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csv.h"
#include "malformed_record.h"
#include "rows_output.h"

namespace quenvar::cli::batch {

class ChunkWriter;

// A run of consecutive rows, handed from the reader to a worker, which also writes it when its
// turn comes. Chunks are used again once written, so a long batch allocates nothing after its
// first chunks. A chunk's cells and output lines stay within a core's cache: on two cores, 128
// rows a chunk computed a million rows some 7 % faster than 512, and 64 rows 20 % slower.
struct Chunk {
    static constexpr std::size_t kMaxRows = 128;
    static constexpr std::size_t kMaxCellBytes = 16 * 1024;

    struct Row {
        RecordLines lines;
        std::size_t firstCell;
        std::string problem;  // why the record is malformed; empty when it is not
        RowOutcome outcome;
    };

    std::uint64_t firstRow = 0;         // the number of its first row, from 1
    std::string cellText;               // the cells of its rows, one after the other
    std::vector<std::size_t> cellEnds;  // where each cell ends in cellText
    std::vector<Row> rows;
    std::string output;  // the rows' output lines
    bool computed = false;

    bool full() const { return rows.size() >= kMaxRows || cellText.size() >= kMaxCellBytes; }
    void clear() {
        cellText.clear();
        cellEnds.clear();
        rows.clear();
        output.clear();
        computed = false;
    }
    void add(const CsvRecord& record, std::string problem) {
        rows.push_back({{record.line, record.lastLine}, cellEnds.size(), std::move(problem), {}});
        if (!rows.back().problem.empty()) return;
        for (const std::string_view cell : record.cells) {
            cellText += cell;
            cellEnds.push_back(cellText.size());
        }
    }
};

// The chunks between the reader and the workers, and their way out. Output leaves in input order:
// the worker that computes the oldest chunk not yet written writes it, and every computed chunk
// after it, while the others go on computing. A fixed number of chunks bounds the memory however
// long the table is.
class ChunkQueue {
  public:
    explicit ChunkQueue(unsigned workers);

    // Reader: an empty chunk, once one is free; nullptr when the batch is stopping.
    Chunk* takeFree();
    void submit(Chunk* chunk);
    // Reader: no more chunks come.
    void close();

    // Worker: the next chunk to compute; nullptr when there is none left.
    Chunk* takeToCompute();

    // Worker: the chunk is computed. Unless another worker is writing already, this one writes
    // every chunk that is next in order and computed, and flushes the writer once it has caught
    // up, so that nothing computed waits in a buffer. A failed write stops the batch.
    void computed(Chunk* chunk, ChunkWriter& writer);

  private:
    void stop(std::unique_lock<std::mutex>&);

    std::mutex mutex_;
    std::condition_variable workArrived_;
    std::condition_variable chunkFreed_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<Chunk*> free_;
    std::deque<Chunk*> toCompute_;
    std::deque<Chunk*> toWrite_;
    bool closed_ = false;
    bool stopping_ = false;
    bool writing_ = false;  // a worker is writing
};

}  // namespace quenvar::cli::batch
