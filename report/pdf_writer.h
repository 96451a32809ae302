// The report's PDF writer: a paint device that QPainter, and so Qt's text layout, draws into as
// into a QPdfWriter of the same page and resolution, so that every line and page break falls
// where Qt puts it. What it writes is its own: the faces found and read once a thread
// (pdf_faces.h), each PDF embedding them cut down to the glyphs it uses, and pages that can be
// drawn once and put into many PDFs (the pages of formulas are the same in every report).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QPaintDevice>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace quenvar::report {

class PdfEngine;

// A page's drawing: PDF operators in the device's pixels, and the codes that its text uses of
// each face of the thread (by the face's index). A page that the build drew holds its operators
// compressed already, as a PDF's stream holds them (packed), and no others.
struct PdfPage {
    std::string operators;
    std::string packed;
    std::vector<std::vector<bool>> codesUsed;
};

// Compressed as a PDF stream's FlateDecode filter reads it. A report compresses what it draws
// itself a little less tightly than the best, at less than half the time (zlib's level 3 against
// its 6: 82 KB rather than 73 KB for the worked example's report); the build's pages are packed
// tightly, once.
inline constexpr int kReportPacking = 3;
inline constexpr int kBuildPacking = 9;
std::string deflated(const std::string& data, int level = kReportPacking);

class PdfWriter final : public QPaintDevice {
  public:
    PdfWriter(const QPageLayout& layout, int resolution);
    ~PdfWriter() override;

    void setTitle(const QString& title) { title_ = title; }
    void setCreator(const QString& creator) { creator_ = creator; }
    void setCreationTime(const QDateTime& time) { created_ = time; }
    int resolution() const { return resolution_; }

    // Ends the page being drawn and starts the next, as QPdfWriter::newPage does.
    void newPage();
    // Puts a page drawn before, by this thread, into the page being drawn, under what follows;
    // a packed one only into a page on which nothing is drawn yet.
    void drawPage(const PdfPage& page);

    // The pages drawn, once the painter has ended: to draw into other PDFs (drawPage), or
    // written as a PDF.
    std::vector<PdfPage> takePages();
    QByteArray pdf() const;

    QPaintEngine* paintEngine() const override;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    friend class PdfEngine;
    PdfPage& page() { return pages_.back(); }

    QPageLayout layout_;
    int resolution_;
    QString title_, creator_;
    QDateTime created_;
    std::vector<PdfPage> pages_{1};
    std::unique_ptr<PdfEngine> engine_;
};

}  // namespace quenvar::report
