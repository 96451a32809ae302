#include "output.h"

#include <unistd.h>
#include <cerrno>

namespace quenvar::cli {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

DescriptorOutput::DescriptorOutput(int descriptor)
    : descriptor_(descriptor), buffer_(new char[kBufferSize]) {
    setp(buffer_.get(), buffer_.get() + kBufferSize);
}

bool DescriptorOutput::writeBuffered() {
    const char* next = pbase();
    const char* const end = pptr();
    while (error_ == 0 && next < end) {
        const ssize_t written = ::write(descriptor_, next, static_cast<std::size_t>(end - next));
        if (written > 0) {
            next += written;
        } else if (written == 0) {
            error_ = EIO;  // a write that takes nothing would never end
        } else if (errno != EINTR) {
            error_ = errno;
        }
    }
    setp(buffer_.get(), buffer_.get() + kBufferSize);
    return error_ == 0;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (!writeBuffered()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorOutput::sync() {
    return writeBuffered() ? 0 : -1;
}

}  // namespace quenvar::cli
