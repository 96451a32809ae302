#include "design_file_reader.h"

#include "byte_source.h"

namespace quenvar::files {

DesignParse readDesignFile(const std::string& file) {
    std::string json;
    try {
        FileSource source(file);
        char buffer[64 * 1024];
        while (const std::size_t count = source.read(buffer, sizeof buffer)) {
            json.append(buffer, count);
            if (json.size() > kMaxDesignFileBytes) {
                throw DesignFileError(designFileTooLarge(file));
            }
        }
    } catch (const InputError& error) {
        throw DesignFileError(error.what());
    }
    DesignParse design = parseDesign(json);
    if (!design.error.empty()) {
        throw DesignFileError(designFileError(file, design));
    }
    return design;
}

}  // namespace quenvar::files
