// Inputs read in blocks as their bytes arrive: a stream, a descriptor or a file by name, with a
// read error reported by its reason, as the command line's tables and design files are read.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace quenvar::files {

// An input that could not be opened or read, as opposed to one that is malformed.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where a reader takes its bytes from.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Copies up to size bytes into buffer: those that are ready, waiting only while none is.
    // Returns 0 at the end of the input; throws InputError when the input cannot be read.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// The bytes of an input stream: a string in the tests. A stream whose buffer throws is reported
// as an InputError "cannot read standard input: REASON".
class StreamSource final : public ByteSource {
  public:
    explicit StreamSource(std::istream& stream) : stream_(stream) {}
    std::size_t read(char* buffer, std::size_t size) override;

  private:
    std::istream& stream_;
};

// The bytes of an open descriptor, such as standard input; a read error throws InputError
// "cannot read WHAT: REASON", WHAT as given ("standard input", or a quoted file name).
class DescriptorSource : public ByteSource {
  public:
    DescriptorSource(int descriptor, std::string what)
        : descriptor_(descriptor), what_(std::move(what)) {}
    std::size_t read(char* buffer, std::size_t size) override;
    int descriptor() const { return descriptor_; }

  protected:
    int descriptor_;
    std::string what_;
};

// A file opened by its name, and closed at the end.
class FileSource final : public DescriptorSource {
  public:
    // Throws InputError "cannot open 'NAME': REASON".
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
};

}  // namespace quenvar::files
