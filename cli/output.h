// Standard output written through its descriptor, so that a failed write can be reported with
// its reason, which the standard streams do not keep.
#pragma once

#include <memory>
#include <streambuf>

namespace quenvar::cli {

class DescriptorOutput final : public std::streambuf {
  public:
    explicit DescriptorOutput(int descriptor);
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The errno of the first write that failed, 0 while none has. After a failure everything
    // written is dropped, and the stream on this buffer goes bad.
    int error() const noexcept { return error_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool writeBuffered();

    int descriptor_;
    std::unique_ptr<char[]> buffer_;
    int error_ = 0;
};

}  // namespace quenvar::cli
