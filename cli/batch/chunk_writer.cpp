#include "chunk_writer.h"

#include <ostream>

#include "chunk_queue.h"
#include "malformed_record.h"
#include "progress_line.h"

namespace quenvar::cli::batch {

bool ChunkWriter::write(const Chunk& chunk) {
    std::uint64_t row = chunk.firstRow;
    for (const Chunk::Row& each : chunk.rows) {
        if (!each.problem.empty()) {
            output_.progress.clear();
            output_.err << malformedDiagnostic(row, each.lines, each.problem);
        }
        output_.tally.row(each.outcome, each.lines.first);
        output_.progress.rowDone(row++);
    }
    output_.out.write(chunk.output.data(), static_cast<std::streamsize>(chunk.output.size()));
    return static_cast<bool>(output_.out);
}

void ChunkWriter::flush() {
    output_.out.flush();
}

}  // namespace quenvar::cli::batch
