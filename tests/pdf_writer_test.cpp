// The report's PDF writer below the reports: the faces it embeds keep every glyph drawn, and the
// pages of formulas that the build draws are what this machine draws, replayed only where they
// can be. The reports themselves are read back with Poppler's tools in report_test.cpp.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QThread>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "form_description.h"
#include "formula_pages.h"
#include "pdf_faces.h"
#include "report_fonts.h"
#include "report_pdf.h"

using quenvar::report::FormulaPages;
using quenvar::report::PdfFace;
using quenvar::report::PdfFaces;
using quenvar::report::PdfPage;

namespace {

// A job on a thread of its own, as a batch gives each of its threads faces of their own.
template <typename Result>
Result onAThreadOfItsOwn(const std::function<Result()>& job) {
    std::optional<Result> result;
    std::unique_ptr<QThread> thread(QThread::create([&] { result = job(); }));
    thread->start();
    thread->wait();
    return *result;
}

const quenvar::form::FormDescription& form() {
    static const quenvar::form::FormDescription description =
        quenvar::form::FormDescription::read(QStringLiteral(QUENVAR_FORM));
    return description;
}

// The pages of formulas in both languages, drawn by this thread.
FormulaPages drawnHere() {
    FormulaPages pages;
    for (std::size_t language = 0; language < pages.size(); ++language)
        pages[language] =
            quenvar::report::drawFormulaPages(form(), static_cast<quenvar::Language>(language));
    return pages;
}

std::string recordingDrawnHere() {
    return onAThreadOfItsOwn<std::string>([] { return quenvar::report::recordingOf(drawnHere()); });
}

// A font program as embedded: the zlib stream behind the length that qUncompress wants first.
QByteArray inflated(const std::string& packed, std::size_t size) {
    QByteArray framed;
    for (int shift = 24; shift >= 0; shift -= 8)
        framed += static_cast<char>((size >> shift) & 0xFF);
    framed += QByteArray(packed.data(), qsizetype(packed.size()));
    return qUncompress(framed);
}

QString pathText(const QPainterPath& path) {
    QString text;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        text += QStringLiteral("%1 %2,%3 ").arg(int(e.type)).arg(e.x).arg(e.y);
    }
    return text;
}

}  // namespace

class PdfWriterTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { quenvar::report::installReportFonts(); }

    // The build draws the pages of formulas in the faces of this machine: drawn here again, they
    // are the same bytes, so a report that copies the build's pages shows what it would draw.
    void builtPagesAreWhatThisMachineDraws() {
        QFile built(QStringLiteral(QUENVAR_FORMULA_PAGES));
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QByteArray recording = built.readAll();
        const std::string here = recordingDrawnHere();
        QVERIFY(here.size() > 10000);
        QCOMPARE(QByteArray::fromStdString(here), recording);
    }

    // Replayed on another thread, the pages are those drawn, packed, and that thread's faces give
    // every character the code it had where the pages were drawn.
    void replayGivesThePagesAsDrawn() {
        struct Drawn {
            FormulaPages pages;
            std::string recording;
            std::vector<std::vector<char32_t>> characters;  // of each face's codes
        };
        const auto charactersOfFaces = [] {
            std::vector<std::vector<char32_t>> faces;
            for (const auto& face : PdfFaces::ofThisThread().faces()) {
                faces.emplace_back();
                for (std::size_t code = 0; code < face->codeCount(); ++code)
                    faces.back().push_back(face->characterOf(static_cast<std::uint16_t>(code)));
            }
            return faces;
        };
        const Drawn drawn = onAThreadOfItsOwn<Drawn>([&] {
            Drawn here;
            here.pages = drawnHere();
            here.recording = quenvar::report::recordingOf(here.pages);
            here.characters = charactersOfFaces();
            return here;
        });
        using Replay = std::pair<std::optional<FormulaPages>, std::vector<std::vector<char32_t>>>;
        const Replay replay = onAThreadOfItsOwn<Replay>([&] {
            auto pages = quenvar::report::replayed(drawn.recording);
            return Replay{std::move(pages), charactersOfFaces()};
        });
        QVERIFY(replay.first);
        QCOMPARE(replay.second, drawn.characters);
        for (std::size_t language = 0; language < drawn.pages.size(); ++language) {
            const std::vector<PdfPage>& pages = drawn.pages[language];
            const std::vector<PdfPage>& replayedPages = (*replay.first)[language];
            QVERIFY(pages.size() > 3);
            QCOMPARE(replayedPages.size(), pages.size());
            for (std::size_t page = 0; page < pages.size(); ++page) {
                const PdfPage& ours = replayedPages[page];
                QVERIFY(ours.operators.empty());
                QVERIFY(ours.packed == quenvar::report::deflated(pages[page].operators,
                                                                 quenvar::report::kBuildPacking));
                for (std::size_t face = 0; face < drawn.characters.size(); ++face) {
                    std::vector<bool> expected = face < pages[page].codesUsed.size()
                                                     ? pages[page].codesUsed[face]
                                                     : std::vector<bool>();
                    std::vector<bool> used = ours.codesUsed[face];
                    expected.resize(std::max(expected.size(), used.size()));
                    used.resize(expected.size());
                    QVERIFY(used == expected);
                }
            }
        }
    }

    // A recording is replayed only into a thread with no faces yet, on a machine with the
    // build's faces; anything else is none, and the report draws the pages itself.
    void replayRefusesWhatIsNotTheBuilds_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("another tag") << 0;
        QTest::newRow("a byte short") << 1;
        QTest::newRow("a byte more") << 2;
        QTest::newRow("another face of the family") << 3;
        QTest::newRow("a family not on this machine") << 4;
        QTest::newRow("a thread with faces already") << 5;
    }
    void replayRefusesWhatIsNotTheBuilds() {
        QFETCH(int, change);
        QFile built(QStringLiteral(QUENVAR_FORMULA_PAGES));
        QVERIFY(built.open(QIODevice::ReadOnly));
        std::string recording = built.readAll().toStdString();
        // The first face's family follows the tag and the number of faces; its weight, then its
        // fingerprint, follow the family.
        const std::size_t family = recording.find('\n') + 1 + 4;
        const auto familySize = static_cast<std::uint8_t>(recording[family]);
        switch (change) {
            case 0:
                recording[0] = 'Q';
                break;
            case 1:
                recording.pop_back();
                break;
            case 2:
                recording += '\0';
                break;
            case 3:
                recording[family + 4 + familySize + 4] ^= 0x01;
                break;
            case 4:
                recording[family + 4] = '#';
                break;
        }
        const bool replayed = onAThreadOfItsOwn<bool>([&] {
            if (change == 5) PdfFaces::ofThisThread().face(QStringLiteral("Liberation Sans"), 400);
            return quenvar::report::replayed(recording).has_value();
        });
        QVERIFY(!replayed);
    }

    // The font program of a PDF holds each glyph drawn as the face draws it, under the glyph's
    // code: a TrueType face's outlines as they are, a CFF face's curves made quadratic within
    // half a unit of the em. The advance of each glyph is the face's.
    void subsetKeepsEachGlyph_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        QTest::newRow("TrueType") << QStringLiteral("Liberation Sans")
                                  << QStringLiteral("Flyback 12 V, Äé") << true;
        // The report's own Chinese subset, the second of its faces.
        QTest::newRow("CFF") << quenvar::report::reportTextFaces().at(1)
                             << QStringLiteral("输入电压") << false;
    }
    void subsetKeepsEachGlyph() {
        QFETCH(QString, family);
        QFETCH(QString, text);
        QFETCH(bool, exact);
        const QString failure = onAThreadOfItsOwn<QString>([&]() -> QString {
            PdfFace* face = PdfFaces::ofThisThread().face(family, 400);
            if (face == nullptr) return QStringLiteral("no face ") + family;
            std::vector<bool> used;
            std::vector<std::pair<std::uint16_t, char32_t>> drawn;
            for (const char32_t character : text.toUcs4()) {
                const std::uint16_t code = face->codeOf(character);
                if (code == 0)
                    return QStringLiteral("no glyph for ") + QString::fromUcs4(&character, 1);
                if (used.size() <= code) used.resize(code + 1u);
                used[code] = true;
                drawn.emplace_back(code, character);
            }
            const PdfFace::Embedding& embedding = face->embedding(used);
            const QByteArray program = inflated(embedding.program, embedding.programSize);
            if (program.size() != qsizetype(embedding.programSize))
                return QStringLiteral("the program does not inflate");
            const int units = face->file().unitsPerEm();
            const QRawFont subset(program, units);
            if (!subset.isValid()) return QStringLiteral("the subset is no font");
            QFont font(family);
            QRawFont source = QRawFont::fromFont(font);
            source.setPixelSize(units);
            for (const auto& [code, character] : drawn) {
                const quint32 glyph =
                    source.glyphIndexesForString(QString::fromUcs4(&character, 1)).value(0);
                const QPainterPath ours = subset.pathForGlyph(code);
                const QPainterPath theirs = source.pathForGlyph(glyph);
                if (exact && pathText(ours) != pathText(theirs))
                    return QStringLiteral("the outline of %1 differs")
                        .arg(QString::fromUcs4(&character, 1));
                const QRectF a = ours.boundingRect(), b = theirs.boundingRect();
                if (!exact &&
                    (std::abs(a.left() - b.left()) > 1 || std::abs(a.right() - b.right()) > 1 ||
                     std::abs(a.top() - b.top()) > 1 || std::abs(a.bottom() - b.bottom()) > 1))
                    return QStringLiteral("the outline of %1 moved")
                        .arg(QString::fromUcs4(&character, 1));
                const qreal advance =
                    subset.advancesForGlyphIndexes(QList<quint32>{code}, QRawFont::UseDesignMetrics)
                        .value(0)
                        .x();
                if (advance != face->advanceOf(code))
                    return QStringLiteral("the advance of %1 differs")
                        .arg(QString::fromUcs4(&character, 1));
            }
            return {};
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

int main(int argc, char** argv) {
    // Fonts and painting need the application object; off screen, whatever display there is.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 3;
    char program[] = "pdf_writer_tests", platformOption[] = "-platform", platform[] = "offscreen";
    char* qtArgv[] = {program, platformOption, platform, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    PdfWriterTest test;
    return QTest::qExec(&test, arguments);
}

#include "pdf_writer_test.moc"
