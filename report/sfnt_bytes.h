// Big-endian numbers in the tables of a font file, each read checked against the table's end: a
// damaged face fails with a message rather than reading past its table.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace quenvar::report {

class SfntBytes {
  public:
    explicit SfntBytes(const QByteArray& bytes)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.constData())),
          size_(static_cast<std::size_t>(bytes.size())) {}

    std::size_t size() const { return size_; }

    // Throws when the table has fewer than count bytes from at.
    void need(std::size_t at, std::size_t count) const {
        if (at > size_ || count > size_ - at) throw std::runtime_error("a font table is damaged");
    }
    std::uint8_t u8(std::size_t at) const {
        need(at, 1);
        return data_[at];
    }
    std::uint16_t u16(std::size_t at) const {
        need(at, 2);
        return static_cast<std::uint16_t>(data_[at] << 8 | data_[at + 1]);
    }
    std::int16_t s16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const {
        need(at, 4);
        return std::uint32_t(data_[at]) << 24 | std::uint32_t(data_[at + 1]) << 16 |
               std::uint32_t(data_[at + 2]) << 8 | data_[at + 3];
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace quenvar::report
