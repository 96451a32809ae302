// Reports as a reader gets them: quenvar-cli writes the PDF, and Poppler's tools (pdftotext,
// pdffonts, pdftoppm) read it back, as they would on any other machine.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>

#include "form_description.h"

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// A report's time is fixed by SOURCE_DATE_EPOCH: 2026-06-15 08:00:00 UTC.
constexpr qint64 kReportEpoch = 1781510400;

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

Run runCli(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::number(kReportEpoch));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return run(QStringLiteral(QUENVAR_CLI), arguments, environment);
}

Run tool(const QString& name, const QStringList& arguments,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    if (QStandardPaths::findExecutable(name).isEmpty()) {
        qFatal("%s is missing: install Debian's poppler-utils", qPrintable(name));
    }
    return run(name, arguments, environment);
}

// The text of a PDF in drawing order, every run of blanks and line ends made one blank: a cell
// that wraps its text then reads as one line.
QString pdfText(const QString& pdf, const QString& page = QString()) {
    QStringList arguments{QStringLiteral("-raw")};
    if (!page.isEmpty()) arguments << QStringLiteral("-f") << page << QStringLiteral("-l") << page;
    const Run text = tool(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    return QString::fromUtf8(text.out).simplified();
}

// The pages of a PDF, as pdfinfo counts them.
int pageCount(const QString& pdf) {
    const QString info = QString::fromUtf8(tool(QStringLiteral("pdfinfo"), {pdf}).out);
    return QRegularExpression(QStringLiteral("^Pages: +(\\d+)$"),
                              QRegularExpression::MultilineOption)
        .match(info)
        .captured(1)
        .toInt();
}

// The words of a PDF that lie above the pages' top margin of 16 mm: text drawn there is clipped
// from sight, but a search still finds it, and so finds a line twice when a page break divided
// its paragraph.
QStringList wordsAboveTheTopMargin(const QString& pdf) {
    const Run boxes = tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
    constexpr double kTopMargin = 16 / 25.4 * 72;
    QStringList words;
    QXmlStreamReader xml(boxes.out);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"word") continue;
        const double top = xml.attributes().value(QLatin1StringView("yMin")).toDouble();
        const QString word = xml.readElementText();
        if (top < kTopMargin - 1) words.append(word);
    }
    return words;
}

// The raw text of a PDF, its lines kept.
QString pdfLines(const QString& pdf) {
    const Run text = tool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, "-"});
    return QString::fromUtf8(text.out);
}

// The form description, read with the form layer's reader.
const quenvar::form::FormDescription& form() {
    static const quenvar::form::FormDescription description =
        quenvar::form::FormDescription::read(QStringLiteral(QUENVAR_FORM));
    return description;
}

// Each field with the label that stands left of it in the window, in the report's order.
const QList<QPair<QString, QString>> kFieldLabels = {
    {"ACVmin", "Label3"},      {"ACVmax", "Label5"}, {"Vo", "Label8"},      {"Io", "Label9"},
    {"efficiency", "Label11"}, {"f", "Label12"},     {"Vf", "Label14"},     {"Dmax", "Label16"},
    {"Bm", "Label17"},         {"Ae", "Label19"},    {"DCVmin", "Label23"}, {"DCVmax", "Label25"},
    {"n", "Label28"},          {"Pin", "Label29"},   {"T", "Label31"},      {"Np", "Label32"},
    {"Dp", "Label34"},         {"Ns", "Label36"},    {"Ds", "Label37"},     {"Lp", "Label39"},
    {"X1", "Label43"},         {"D1", "Label44"},    {"X2", "Label47"},     {"D2", "Label48"},
};

// The texts of the NAME=TEXT lines of the argument mode, as a report shows them: escaped the same
// way, and a character that no face has, such as one of the private use area, as \u{HHHH}.
QHash<QString, QString> fieldLines(const QByteArray& out) {
    QHash<QString, QString> fields;
    for (const QByteArray& line : out.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) continue;
        QString text;
        for (const char32_t character : QString::fromUtf8(line.mid(equals + 1)).toUcs4()) {
            if (QChar::category(character) == QChar::Other_PrivateUse) {
                text += QStringLiteral("\\u{%1}").arg(
                    QString::number(character, 16).toUpper().rightJustified(4, u'0'));
            } else {
                text += QString::fromUcs4(&character, 1);
            }
        }
        fields.insert(QString::fromUtf8(line.left(equals)), text);
    }
    return fields;
}

// A line of the checks' table that quenvar-cli --checks prints for people: the verdict, the
// name, the value ("-" for none), the unit, and the limit and reason.
struct CheckLine {
    QString verdict;
    QString name;
    QString value;
    QString unit;
    QString notes;
};

QList<CheckLine> checkLines(const QByteArray& out) {
    const QString text = QString::fromUtf8(out);
    QList<CheckLine> lines;
    const qsizetype table = text.indexOf(QStringLiteral("\nDesign checks:\n"));
    if (table < 0) return lines;
    static const QRegularExpression columns(QStringLiteral("^  (\\S+) +(\\S+) +(\\S+) +(.*)$"));
    static const QRegularExpression gap(QStringLiteral(" {2,}"));
    for (const QString& line : text.mid(table + 16).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = columns.match(line);
        if (!match.hasMatch()) continue;
        // The unit may hold single blanks ("fraction of 1"); the column before the notes is
        // padded with more.
        const QStringList rest = match.captured(4).split(gap);
        lines.append({match.captured(1), match.captured(2), match.captured(3), rest.value(0),
                      rest.value(1)});
    }
    return lines;
}

// The row of the report's table for a check: what the command line prints, with a warning or
// a failure behind its sign.
QString reportRow(const CheckLine& line) {
    QString verdict = line.verdict;
    if (verdict == u"warn") verdict = QStringLiteral("▲ warn");
    if (verdict == u"fail") verdict = QStringLiteral("■ fail");
    QString row = QStringList{line.name, line.value, line.unit, verdict}.join(u' ');
    if (!line.notes.isEmpty()) row += u' ' + line.notes;
    return row;
}

// The report's table of checks for the lines that the command line prints, header first.
QString checkTable(const QList<CheckLine>& lines) {
    QStringList rows{QStringLiteral("Check Value Unit Verdict Limit; reason")};
    for (const CheckLine& line : lines)
        rows.append(reportRow(line));
    return rows.join(u' ');
}

// The text of a report with its page footers taken out, so that a table that runs on to the
// next page reads on without them.
QString withoutFooters(const QString& text) {
    return QString(text).remove(
        QRegularExpression(QRegularExpression::escape(form().caption().simplified()) +
                           QStringLiteral(" · page \\d+ of \\d+ ")));
}

// The value of a check as --checks prints it.
QString checkText(const QList<CheckLine>& lines, const QString& name) {
    for (const CheckLine& line : lines) {
        if (line.name == name) return line.value;
    }
    return {};
}

class ReportTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(directory_.isValid()); }

    // Every row reads: the field, its label as the window shows it (without the blanks and the
    // colon that space it out there), and further on the field's text exactly as the NAME=TEXT
    // line shows it; and the problems of the run are listed.
    void showsEveryFieldLabelAndProblem_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("alsoShown");
        QTest::newRow("worked example")
            << QStringList{} << QStringList{"None: every command ran to its end."};
        QTest::newRow("failing step")
            << QStringList{"Vf="}
            << QStringList{
                   "count stopped at step 3 (n): Vf: '' is not a valid floating point value",
                   "n 变比 turns ratio 7.540322580 not computed"};
        QTest::newRow("domain errors")
            << QStringList{"Io=-5", "X1=-2"}
            << QStringList{
                   "sqrt: DOMAIN error: a square root of a negative number in the step "
                   "that sets Dp, which shows NAN",
                   "sets Ds, which shows NAN", "sets D2, which shows NAN"};
        QTest::newRow("comma separator")
            << QStringList{"--decimal-separator", ",", "D1=0,65", "count2"}
            << QStringList{"Decimal separator: \",\". Commands run: count2.", "0,919238815542512"};
        // Bytes that are no UTF-8 cannot be arguments of QProcess; a design file spells them.
        QTest::newRow("hostile texts")
            << QStringList{"--input", QStringLiteral(QUENVAR_TEST_DATA "/report_hostile.json")}
            << QStringList{"1\\\\2\\t\\x01", "\\xFF\\xFE", "1\\u{E000}", "\"5\",{}[]"};
        QTest::newRow("design file and zero")
            << QStringList{"--input", QStringLiteral(QUENVAR_TEST_DATA "/report_design.json"),
                           "zero", "Vo=12", "count"}
            << QStringList{"Commands run: zero, count.",
                           "X1 线股数 strand count of the given "
                           "bundle strands 0 zero"};
    }
    void showsEveryFieldLabelAndProblem() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, alsoShown);
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        const Run cli = runCli(QStringList{"--report", pdf} + arguments);
        QVERIFY2(cli.status == 0 || cli.status == 1, cli.err.constData());
        const QString text = pdfText(pdf);
        const QHash<QString, QString> fields = fieldLines(cli.out);
        QCOMPARE(fields.size(), kFieldLabels.size());
        // Where each row starts, in order; a row's text lies before the next row's start.
        QList<qsizetype> rowStarts;
        for (const auto& [field, label] : kFieldLabels) {
            // The label of a field is the one whose buddy it is.
            const quenvar::form::FormControl* buddyLabel = form().labelOf(field);
            QVERIFY2(buddyLabel != nullptr && buddyLabel->name == label, qPrintable(field));
            QString shownLabel = buddyLabel->text.trimmed();
            shownLabel.chop(1);  // the colon
            const QString row = field + u' ' + shownLabel + u' ';
            rowStarts.append(text.indexOf(row, rowStarts.isEmpty() ? 0 : rowStarts.last()));
            QVERIFY2(rowStarts.last() >= 0, qPrintable(row));
        }
        rowStarts.append(text.size());
        for (qsizetype row = 0; row < kFieldLabels.size(); ++row) {
            const QString& field = kFieldLabels[row].first;
            const QString shown = u' ' + fields.value(field).simplified();
            const qsizetype textAt = text.indexOf(shown, rowStarts[row]);
            QVERIFY2(textAt >= 0 && textAt < rowStarts[row + 1],
                     qPrintable(field + QStringLiteral(" shows no") + shown));
        }
        for (const QString& line : QString::fromUtf8(cli.err).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1StringView("quenvar-cli: ")))
                QVERIFY2(text.contains(line.mid(13)), qPrintable(line));
        }
        for (const QString& shown : alsoShown)
            QVERIFY2(text.contains(shown), qPrintable(shown));
        QVERIFY(text.contains(form().caption().simplified()));
        const QString time = QDateTime::fromSecsSinceEpoch(kReportEpoch, Qt::UTC)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(
            text.contains(QStringLiteral("made by %1 on %2 +0000")
                              .arg(QString::fromUtf8(runCli({"--version"}).out.trimmed()), time)));
    }

    // Every report shows the design checks, with or without --checks, each as quenvar-cli
    // --checks prints it for the same run: value, unit, verdict, limit and reason, in the table's
    // order, a warning or a failure behind its sign. The command line computes them apart from
    // the module, which computes them again from the texts that the report document carries.
    void showsEveryCheckAsTheCommandLinePrintsIt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("marked");  // the checks that warn or fail, and how
        const QStringList workedExample{"Ds_delta warn", "Jp warn", "Js warn"};
        QTest::newRow("worked example") << QStringList{} << workedExample;
        // 511.25 V at the drain is above 90 % of 560 V; 61.2 V across the diode is above 60 V.
        QTest::newRow("ratings given")
            << QStringList{"BVdss=560", "VRRM=60", "Bsat=0.3"}
            << QStringList{"Vds warn", "Vrr fail", "Ds_delta warn", "Jp warn", "Js warn"};
        // count stops at step 3: n and the results after it are not computed.
        QTest::newRow("failing step") << QStringList{"Vf="} << QStringList{};
        // Js is 7.51 A/mm², under a Jmax of 7.6.
        QTest::newRow("comma separator") << QStringList{"--decimal-separator",
                                                        ",",
                                                        "Vf=0,4",
                                                        "efficiency=0,86",
                                                        "Dmax=0,5",
                                                        "Bm=0,2",
                                                        "Ae=1,19",
                                                        "D1=0,65",
                                                        "Jmax=7,6"}
                                         << QStringList{"Ds_delta warn"};
        // A design file with all 24 fields holds computed results, though only count2 ran.
        QTest::newRow("design file of all fields")
            << QStringList{"--input",
                           QStringLiteral(QUENVAR_TEST_DATA "/report_worked_example.json"),
                           "count2"}
            << workedExample;
        // ETD29/16/10's window holds the worked example's copper at a fill above 0.3.
        QTest::newRow("core and material")
            << QStringList{"core=ETD29", "material=3C95"}
            << QStringList{"Ds_delta warn", "Jp warn", "Js warn", "Ku warn"};
    }
    void showsEveryCheckAsTheCommandLinePrintsIt() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, marked);
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        const Run report = runCli(QStringList{"--report", pdf} + arguments);
        QVERIFY2(report.status == 0 || report.status == 1, report.err.constData());
        const Run cli = runCli(QStringList{"--checks"} + arguments);
        const QList<CheckLine> lines = checkLines(cli.out);
        QCOMPARE(lines.size(), 87);
        QStringList markedByCli;
        for (const CheckLine& line : lines) {
            if (line.verdict == u"warn" || line.verdict == u"fail")
                markedByCli.append(line.name + u' ' + line.verdict);
        }
        QCOMPARE(markedByCli, marked);
        const QString table = checkTable(lines);
        const QString text = withoutFooters(pdfText(pdf));
        QVERIFY2(text.contains(table), qPrintable(table));
    }

    // The parameters used: each given one as given, the others at their defaults, Ilim at the
    // value of Ipk, and those without a default as none.
    void showsTheParametersUsed_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("rows");  // name, unit, from and value of some of them
        QTest::newRow("none given")
            << QStringList{} << QStringList{"Bsat T default 0.39",  "Ilim A default (Ipk) Ipk",
                                            "Jmax A/mm² default 6", "Tcu °C default 100",
                                            "kspike 1 default 0.5", "BVdss V not given none",
                                            "MLT cm not given none"};
        QTest::newRow("given") << QStringList{"Bsat=0.3", "Ilim=2.5", "Tcu=80", "AL0=2400",
                                              "MLT=6.5"}
                               << QStringList{"Bsat T given 0.3",     "Ilim A given 2.5",
                                              "Jmax A/mm² default 6", "Tcu °C given 80",
                                              "AL0 nH given 2400",    "Aw cm² not given none",
                                              "MLT cm given 6.5"};
        QTest::newRow("given with a comma")
            << QStringList{"--decimal-separator", ",", "kspike=0,25", "Aw=1,5"}
            << QStringList{"Bsat T default 0,39", "kspike 1 given 0,25", "Aw cm² given 1,5"};
    }
    void showsTheParametersUsed() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, rows);
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        QVERIFY(runCli(QStringList{"--report", pdf} + arguments).status <= 1);
        const QString text = pdfText(pdf);
        const QString ipk = checkText(checkLines(runCli(QStringList{"--checks"} + arguments).out),
                                      QStringLiteral("Ipk"));
        for (QString row : rows) {
            // Name, meaning (words without digits), unit, where the value came from, value.
            QStringList words = row.replace(u"(Ipk) Ipk"_qs, u"(Ipk) "_qs + ipk).split(u' ');
            const QString value = words.takeLast();
            const QString name = words.takeFirst();
            const QRegularExpression shown(QRegularExpression::escape(name) +
                                           QStringLiteral(" [^0-9]+? ") +
                                           QRegularExpression::escape(words.join(u' ')) + u' ' +
                                           QRegularExpression::escape(value) + u' ');
            QVERIFY2(text.contains(shown), qPrintable(row));
        }
    }

    // A chosen core and material: named under the caption, their facts and sources in a section
    // of their own, and the parameters that they give marked as theirs.
    void showsTheChosenCoreAndMaterial() {
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(runCli({"--report", pdf, "core=etd 29", "material=3c95", "Tcore=75"}).status, 0);
        const QString text = withoutFooters(pdfText(pdf));
        for (const QString& shown :
             {QStringLiteral("Core: ETD29/16/10, material: 3C95."),
              QStringLiteral("Core and material Core ETD29/16/10 (ETD family) Effective area Ae "
                             "76.46746197140061 mm²"),
              QStringLiteral("Thermal resistance not given by the sources"),
              QStringLiteral("Material 3C95 (Ferroxcube) Initial permeability 2931 Bsat at 25 °C "
                             "0.53 T Bsat at 100 °C 0.41000000000000003 T"),
              // On the line through 0.53 T at 25 °C and 0.41 T at 100 °C, at 75 °C, as Python
              // computes it from the catalogue's doubles; and ETD29/16/10's Aw in cm².
              QStringLiteral("Bsat saturation flux density of the core at its hot temperature T "
                             "material 0.45000000000000007"),
              QStringLiteral("Aw winding window area cm² core 0.9120000000000001"),
              QStringLiteral("core core shape, by name (quenvar-cli --cores) given ETD29/16/10")}) {
            QVERIFY2(text.contains(shown), qPrintable(shown));
        }
    }

    // One switching period drawn with the painter, as lines and text, in the mode that mode_low
    // gives: its labels to four digits, the mode named with its ratio, and under it the period in
    // words with the values' shortest digits and the checks it is drawn from. Where a value it
    // needs has none, a line says why instead. The values by hand, from the waveform:
    // - the worked example: count designs Lp for the boundary at D = Vo/(2·Vo + Vf) = 30/61
    //   (n·(Vo + Vf) = DCVmin), so the switch conducts for Dd = 30/61 with the mean input current
    //   Pin/DCVmin = Ip·Dd/2; the reset, V'·Dd·T/Vor with Vor = DCVmin = V', takes 30/61 of T
    //   too; KDP is (1 − Dd)/Dd = 31/30. With f = 100, T is 10 µs and the rest the same.
    // - Lp = 0.5 mH: D_ccm = 1/2, the current rises by ΔI = V'·D_ccm·T/Lp = 93.5/65 A about its
    //   mean over the on time, 2·Pin/DCVmin; KRP = ΔI over the peak.
    void drawsOneSwitchingPeriod_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("notDrawn");       // the reason, or empty when drawn
        QTest::addColumn<QStringList>("labels");     // the drawing's
        QTest::addColumn<QString>("words");          // with "{}" for each number in it
        QTest::addColumn<QList<double>>("numbers");  // in the words, by hand
        const double pin = 69.7674418604651, dcvMin = 93.5, n = 7.54032258064516;
        const double mean = pin / dcvMin, duty = 30.0 / 61, peak = 2 * mean / duty;
        const double period = 1.53846153846154e-5, ripple = 93.5 / 65;
        const double ccmPeak = 2 * mean + ripple / 2, ccmValley = 2 * mean - ripple / 2;
        const QString discontinuous = QStringLiteral(
            "Discontinuous conduction at DCVmin, KDP = {}: the primary current rises from 0 to {} "
            "A while the switch conducts, for Dd·T = {} s; the secondary current then falls from "
            "{} A to 0 over the reset time, {} s, and no current flows from {} s to the end of "
            "the period, T = {} s.");
        QTest::newRow("worked example: discontinuous")
            << QStringList{} << QString()
            << QStringList{"at DCVmin: discontinuous conduction, KDP = 1.033",
                           "ip peak = 3.034 A",
                           "is peak = 22.88 A",
                           "Dd·T = 7.566 µs",
                           "reset ends at 15.13 µs",
                           "T = 15.38 µs"}
            << discontinuous
            << QList<double>{31.0 / 30,         peak,  duty * period, n * peak, duty * period,
                             2 * duty * period, period};
        QTest::newRow("comma separator")
            << QStringList{"--decimal-separator",
                           ",",
                           "Vf=0,4",
                           "efficiency=0,86",
                           "Dmax=0,5",
                           "Bm=0,2",
                           "Ae=1,19",
                           "D1=0,65",
                           "f=100"}
            << QString()
            << QStringList{"at DCVmin: discontinuous conduction, KDP = 1,033",
                           "ip peak = 3,034 A",
                           "is peak = 22,88 A",
                           "Dd·T = 4,918 µs",
                           "reset ends at 9,836 µs",
                           "T = 10 µs"}
            << discontinuous
            << QList<double>{31.0 / 30,       peak, duty * 1e-5, n * peak, duty * 1e-5,
                             2 * duty * 1e-5, 1e-5};
        QTest::newRow("larger Lp: continuous")
            << QStringList{"--input", QStringLiteral(QUENVAR_TEST_DATA "/continuous_design.json"),
                           "count2"}
            << QString()
            << QStringList{"at DCVmin: continuous conduction, KRP = 0.6504",
                           "ip peak = 2.212 A",
                           "ip valley = 0.7731 A",
                           "is peak = 16.68 A",
                           "is valley = 5.83 A",
                           "D_ccm·T = 7.692 µs",
                           "T = 15.38 µs"}
            << QStringLiteral(
                   "Continuous conduction at DCVmin, KRP = {}: the primary current rises from {} A "
                   "to {} A while the switch conducts, for D_ccm·T = {} s; the secondary current "
                   "then falls from {} A to {} A by the end of the period, T = {} s.")
            << QList<double>{ripple / ccmPeak, ccmValley,     ccmPeak, period / 2,
                             n * ccmPeak,      n * ccmValley, period};
        // count stops at Np, before Lp: the boundary that D, Ipk and Ispk assume.
        QTest::newRow("no mode_low: the boundary")
            << QStringList{"Bm=x"} << QString()
            << QStringList{"the boundary of the modes: mode_low has no value", "ip peak = 3.034 A",
                           "is peak = 22.88 A", "D·T = 7.566 µs", "T = 15.38 µs"}
            << QStringLiteral(
                   "mode_low has no value (not computed), so the period is drawn at the boundary "
                   "of the modes that D, Ipk and Ispk assume: the primary current rises from 0 to "
                   "{} A while the switch conducts, for D·T = {} s; the secondary current then "
                   "falls from {} A to 0 by the end of the period, T = {} s.")
            << QList<double>{peak, duty * period, n * peak, period};
        QTest::newRow("failing step")
            << QStringList{"Vf="} << QStringLiteral("D has no value (not computed)")
            << QStringList{} << QString() << QList<double>{};
        // count stops at the step that sets T, after the one that sets Pin.
        QTest::newRow("T not computed")
            << QStringList{"f=abc"} << QStringLiteral("T was not computed") << QStringList{}
            << QString() << QList<double>{};
        // A negative Ipk fails as impossible, and nothing builds on it.
        QTest::newRow("negative current")
            << QStringList{"Io=-5"} << QStringLiteral("Ispk has no value (Ipk is impossible)")
            << QStringList{} << QString() << QList<double>{};
        // The switch's drop takes all of DCVmin: mode_low is 0, no mode can be drawn.
        QTest::newRow("no voltage across the primary")
            << QStringList{"Vds_on=93.5"} << QStringLiteral("mode_low is not above 0")
            << QStringList{} << QString() << QList<double>{};
    }
    void drawsOneSwitchingPeriod() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, notDrawn);
        QFETCH(QStringList, labels);
        QFETCH(QString, words);
        QFETCH(QList<double>, numbers);
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        QVERIFY(runCli(QStringList{"--report", pdf} + arguments).status <= 1);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("One switching period")));
        if (!notDrawn.isEmpty()) {
            QVERIFY2(text.contains(QStringLiteral("Not drawn: ") + notDrawn + u'.'),
                     qPrintable(notDrawn));
            QVERIFY(!text.contains(QStringLiteral("·T =")));
            return;
        }
        for (const QString& label : labels)
            QVERIFY2(text.contains(label), qPrintable(label));
        // The words exactly, but for their numbers, which stand within 10⁻¹² of the values by
        // hand: the checks' doubles and the fields' 15 digits differ from the exact ones.
        QString pattern = QRegularExpression::escape(words);
        pattern.replace(QStringLiteral("\\{\\}"), QStringLiteral("([0-9][0-9.,e+-]*)"));
        const QRegularExpressionMatch said = QRegularExpression(pattern).match(text);
        QVERIFY2(said.hasMatch(), qPrintable(words));
        QCOMPARE(said.lastCapturedIndex(), numbers.size());
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            const QString shown = said.captured(static_cast<int>(i + 1)).replace(u',', u'.');
            const double expected = numbers[i];
            QVERIFY2(std::abs(shown.toDouble() - expected) <= 1e-12 * expected,
                     qPrintable(shown + u" for "_qs + QString::number(expected, 'g', 17)));
        }
        // Then what it is drawn from: the checks' values as --checks prints them, and T's text.
        const QList<CheckLine> lines = checkLines(runCli(QStringList{"--checks"} + arguments).out);
        const QString periodText = fieldLines(runCli(arguments).out).value(QStringLiteral("T"));
        const auto check = [&](const char* name) {
            return checkText(lines, QString::fromLatin1(name));
        };
        const QString drawnFrom =
            words.startsWith(u"mode_low"_qs)
                ? QStringLiteral(
                      "Drawn from D = %1, Ipk = %2 A and Ispk = %3 A of the checks and "
                      "T = %4 s of the field T.")
                      .arg(check("D"), check("Ipk"), check("Ispk"), periodText)
                : QStringLiteral(
                      "Drawn from mode_low = %1, D_ccm = %2, D = %3, Ipk = %4 A and "
                      "Ispk = %5 A of the checks (the mean input current at DCVmin is "
                      "Ipk·D/2, n is Ispk/Ipk) and T = %6 s of the field T.")
                      .arg(check("mode_low"), check("D_ccm"), check("D"), check("Ipk"),
                           check("Ispk"), periodText);
        QVERIFY2(text.contains(said.captured(0) + u' ' + drawnFrom), qPrintable(drawnFrom));
        // Lines and text, no picture: pdfimages lists none.
        const QStringList images =
            QString::fromUtf8(tool(QStringLiteral("pdfimages"), {"-list", pdf}).out)
                .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size(), 2);  // its two lines of heading
    }

    // The first page says which checks warn or fail and why, before the tables: the summary line
    // of the checks, written by hand from the verdicts that --checks prints for Bsat=0.05 (its
    // reasons with the documents' digits, here none).
    void firstPageSummarisesTheChecks() {
        const QString pdf = directory_.filePath(QStringLiteral("glance.pdf"));
        QCOMPARE(runCli({"--report", pdf, "Bsat=0.05"}).status, 0);
        const QString firstPage =
            QString::fromUtf8(tool(QStringLiteral("pdftotext"), {"-l", "1", pdf, "-"}).out)
                .simplified();
        QVERIFY2(firstPage.contains(
                     u"Checks at a glance: 3 failures: Bpk, Bpk_whole, Bpk_prop above Bsat: the "
                     "core saturates. 3 warnings: Ds_delta use litz or thinner strands; Jp, Js "
                     "above Jmax. 13 ok, 48 info, 20 n/a."_qs),
                 qPrintable(firstPage));
    }

    // A title, an author and notes head the report, under its caption, for handing it on. They
    // are shown as field texts are, but a line break of the notes stays a line break.
    void headerShowsTitleAuthorAndNotes() {
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        const Run cli =
            runCli({"--report", pdf, "--title", "Charger\t12 V", "--author", "A. Engineer",
                    "--notes", "Wind the primary first.\nThen \x1B[2J\\ and \u00A0 end"});
        QCOMPARE(cli.status, 0);
        const QStringList lines = pdfLines(pdf).split(u'\n');
        const QStringList header{form().caption().simplified(), QStringLiteral("Charger\\t12 V"),
                                 QStringLiteral("Author: A. Engineer"),
                                 QStringLiteral("Wind the primary first."),
                                 QStringLiteral("Then \\x1B[2J\\\\ and \u00A0 end")};
        for (qsizetype line = 0; line < header.size(); ++line)
            QCOMPARE(lines.value(line).simplified(), header[line].simplified());
        QVERIFY(lines.value(header.size()).startsWith(u"Flyback transformer design report"_qs));
        QCOMPARE(wordsAboveTheTopMargin(pdf), QStringList());
        // The PDF's own title is the report's.
        const QString info = QString::fromUtf8(tool(QStringLiteral("pdfinfo"), {pdf}).out);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title: +Charger\\\\t12 V$"),
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
    }

    // A paragraph that a page break divides reads once: its lines before the break are on the
    // page before, those after it on the next page, and no line is drawn on both. Here the last
    // line of the notes, after lines that fill most of the first page.
    void aParagraphDividedByAPageBreakReadsOnce() {
        QStringList words;
        for (int word = 1; word <= 300; ++word)
            words << QStringLiteral("n%1").arg(word);
        const QString notes = QStringLiteral(".\n").repeated(55) + words.join(u' ');
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(runCli({"--report", pdf, "--notes", notes}).status, 0);
        QCOMPARE(wordsAboveTheTopMargin(pdf), QStringList());
        const auto wordsOn = [&](const QString& page) {
            QStringList read;
            for (const QString& word : pdfText(pdf, page).split(u' '))
                if (QRegularExpression(QStringLiteral("^n\\d+$")).match(word).hasMatch())
                    read << word;
            return read;
        };
        const QStringList first = wordsOn(QStringLiteral("1")),
                          second = wordsOn(QStringLiteral("2"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QCOMPARE(first + second, words);
    }

    // A design file's title, author and notes head its report; an option after --input wins,
    // one before it does not, as NAME=TEXT does. A byte that is no UTF-8 is shown as \xHH, and
    // a CR LF in notes is one line break.
    void headerFromADesignFile() {
        const QString design = directory_.filePath(QStringLiteral("design.json"));
        QFile file(design);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "{\"title\": \"From the file\", \"author\": \"\\udcff Tester\",\n"
            " \"notes\": \"one\\r\\ntwo\", \"Vo\": \"12\"}\n");
        file.close();
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(runCli({"--report", pdf, "--title", "Before", "--input", design}).status, 0);
        QStringList lines = pdfLines(pdf).split(u'\n');
        QCOMPARE(lines.mid(1, 4),
                 (QStringList{"From the file", "Author: \\xFF Tester", "one", "two"}));
        QCOMPARE(runCli({"--report", pdf, "--input", design, "--title", "After"}).status, 0);
        lines = pdfLines(pdf).split(u'\n');
        QCOMPARE(lines.mid(1, 2), (QStringList{"After", "Author: \\xFF Tester"}));
    }

    // The pages of how each result is computed start on a page of their own: the formula of each
    // step, each constant exactly, as the commands compute with it, and the formula, verdict
    // rule and source of each check, as quenvar-cli --json --checks gives them.
    void formulaPagesGiveConstantsAndChecks() {
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(runCli({"--report", pdf}).status, 0);
        const int pages = pageCount(pdf);
        QVERIFY(pages > 1);
        int first = 1;
        while (first <= pages &&
               !pdfText(pdf, QString::number(first)).startsWith(u"How each result is computed"_qs))
            ++first;
        QVERIFY2(first <= pages, "no page starts with how each result is computed");
        for (int page = 1; page < first; ++page)
            QVERIFY(!pdfText(pdf, QString::number(page)).contains(QStringLiteral("Constants")));
        const QString text = pdfText(pdf, QString::number(first));
        for (const char* shown : {
                 "1.1 1.100000000000000088817841970012523233890533447265625 3FF199999999999A",
                 "1.4 1.399999999999999911182158029987476766109466552734375 3FF6666666666666",
                 "1.13 1.12999999999999989341858963598497211933135986328125 3FF2147AE147AE14",
                 "3.1415926 3.14159260000000006840537025709636509418487548828125 "
                 "400921FB4D12D84A",
                 "0.31830989161357204 "
                 "0.318309891613572037982748952344991266727447509765625 3FD45F30739E4F68",
                 "Lp = (((Q × Q) × T) × 1000) ÷ (2 × Pin), Q = ((DCVmin × n) × Vo) ÷ ((n × Vo) "
                 "+ DCVmin)",
             }) {
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        }

        QString formulaPages;
        for (int page = first; page <= pages; ++page)
            formulaPages += pdfText(pdf, QString::number(page)) + u' ';
        formulaPages = withoutFooters(formulaPages);
        QVERIFY(formulaPages.contains(QStringLiteral("μ0 = 4π·10⁻⁷")));
        // The design method: each of the first cut's assumptions beside the checks that correct it.
        for (const char* shown :
             {"Design method", "Np = DCVmax/(4·f·Bm·Ae)",
              "Np_min, Np_ratio, Np_min_prop, Ns_prop, Np_prop, Bpk_prop, dB_prop",
              "Pcore, Pcu_ac_p, Pcu_ac_s, Ptotal, P_budget, dT, Tcore_est"}) {
            QVERIFY2(
                QString(formulaPages).remove(u' ').contains(QString::fromUtf8(shown).remove(u' ')),
                shown);
        }
        const QJsonArray checks =
            QJsonDocument::fromJson(runCli({"--json", "--checks"}).out)[u"checks"_qs].toArray();
        QCOMPARE(checks.size(), 87);
        // A line may break after a "/" or "(", where the text has no blank: compared without
        // blanks.
        const QString unbroken = QString(formulaPages).remove(u' ');
        for (const QJsonValue check : checks) {
            const QString entry =
                QStringLiteral("%1 %2 (%3): %4. Verdict: ")
                    .arg(check[u"name"_qs].toString(), check[u"meaning"_qs].toString(),
                         check[u"unit"_qs].toString(), check[u"formula"_qs].toString());
            const QString source =
                QStringLiteral("Source: ") + check[u"source"_qs].toString().simplified();
            const qsizetype at = unbroken.indexOf(QString(entry).remove(u' '));
            QVERIFY2(at >= 0, qPrintable(entry));
            QVERIFY2(unbroken.indexOf(QString(source).remove(u' '), at) > at, qPrintable(source));
        }
    }

    // Every face is in the file, the report's own Chinese subsets among them, each a subset:
    // named with a tag of six capitals and a plus before its own name (ISO 32000-1, 9.6.4).
    void embedsEveryFace() {
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(runCli({"--report", pdf, "Vo=12 😀"}).status, 1);
        const QStringList lines = QString::fromUtf8(tool(QStringLiteral("pdffonts"), {pdf}).out)
                                      .split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 2);
        QStringList faces;
        for (const QString& line : lines.mid(2)) {
            // name, type words, encoding, then emb sub uni and the object's id.
            const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(columns.size() >= 7, qPrintable(line));
            QVERIFY2(columns[columns.size() - 5] == u"yes", qPrintable(line + " is not embedded"));
            QVERIFY2(columns[columns.size() - 4] == u"yes", qPrintable(line + " is no subset"));
            const QRegularExpressionMatch tagged =
                QRegularExpression(QStringLiteral("^[A-Z]{6}\\+(.+)$")).match(columns.first());
            QVERIFY2(tagged.hasMatch(), qPrintable(line + " has no subset tag"));
            faces << tagged.captured(1);
        }
        QVERIFY2(faces.contains(u"QuenvarReportSansCJK-Regular"), qPrintable(faces.join(u' ')));
        QVERIFY2(faces.contains(u"QuenvarReportSerifCJK-Bold"), qPrintable(faces.join(u' ')));
        // Subsets: the whole Chinese faces alone are many megabytes.
        QVERIFY(QFileInfo(pdf).size() < 200 * 1024);
    }

    // A machine without fonts shows the same page, and every word of it has ink: no glyph is
    // missing, and none is left to a face of the reader's machine.
    void pagesReadTheSameWithoutInstalledFonts() {
        const QString pdf = directory_.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(runCli({"--report", pdf}).status, 0);
        QFile noFonts(directory_.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(noFonts.open(QIODevice::WriteOnly));
        noFonts.write(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
            "<fontconfig><cachedir>" +
            directory_.path().toUtf8() + "</cachedir></fontconfig>\n");
        noFonts.close();
        QProcessEnvironment fontless = QProcessEnvironment::systemEnvironment();
        fontless.insert(QStringLiteral("FONTCONFIG_FILE"), noFonts.fileName());
        const int pages = pageCount(pdf);
        QVERIFY(pages > 2);
        for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
            const QString page = QString::number(pageNumber);
            const QString usual = directory_.filePath(QStringLiteral("usual"));
            const QString bare = directory_.filePath(QStringLiteral("bare"));
            const QStringList render{"-r", "144", "-gray",       "-f", page,
                                     "-l", page,  "-singlefile", pdf};
            QCOMPARE(tool(QStringLiteral("pdftoppm"), render + QStringList{usual}).status, 0);
            const Run fontlessRun =
                tool(QStringLiteral("pdftoppm"), render + QStringList{bare}, fontless);
            QCOMPARE(fontlessRun.status, 0);
            QVERIFY2(fontlessRun.err.isEmpty(), fontlessRun.err.constData());
            const QImage image(usual + QStringLiteral(".pgm"));
            QVERIFY(!image.isNull());
            QCOMPARE(QImage(bare + QStringLiteral(".pgm")), image);

            // Each word's box, in points, which are two pixels at 144 per inch.
            const Run boxes =
                tool(QStringLiteral("pdftotext"), {"-bbox", "-f", page, "-l", page, pdf, "-"});
            QXmlStreamReader xml(boxes.out);
            int words = 0;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"word")
                    continue;
                const QXmlStreamAttributes box = xml.attributes();
                const QRect rect(
                    QPoint(qFloor(box.value(QLatin1StringView("xMin")).toDouble() * 2),
                           qFloor(box.value(QLatin1StringView("yMin")).toDouble() * 2)),
                    QPoint(qCeil(box.value(QLatin1StringView("xMax")).toDouble() * 2),
                           qCeil(box.value(QLatin1StringView("yMax")).toDouble() * 2)));
                const QString word = xml.readElementText();
                int ink = 0;
                for (int y = rect.top(); y <= rect.bottom(); ++y)
                    for (int x = rect.left(); x <= rect.right(); ++x)
                        ink += image.valid(x, y) && qGray(image.pixel(x, y)) < 128;
                QVERIFY2(ink > 0,
                         qPrintable(QStringLiteral("no ink in \"%1\" on page %2").arg(word, page)));
                ++words;
            }
            // Pages of tables hold hundreds of words; the drawing's page, a few dozen.
            QVERIFY(words > (pageNumber <= 2 ? 100 : 20));
        }
    }

    // A report that cannot be written says why and makes the status 3; the fields are printed.
    void unwritableReport() {
        const QString pdf = directory_.filePath(QStringLiteral("missing/report.pdf"));
        const Run cli = runCli({"--report", pdf});
        QCOMPARE(cli.status, 3);
        QVERIFY(cli.out.startsWith("ACVmin=85\n"));
        QCOMPARE(cli.err, QByteArray("quenvar-cli: cannot write '" + pdf.toUtf8() +
                                     "': No such file or directory\n"));
    }

    // quenvar-cli takes its module from its own place only, and refuses one of another interface
    // (the one before, whose documents had no language) before calling anything of it. The
    // program is copied to a folder of the test's own, where the module is missing or is one of
    // another interface.
    void moduleMissingOrOfAnotherInterface_data() {
        QTest::addColumn<QString>("module");  // the file put where the module belongs, or none
        QTest::addColumn<QString>("reason");  // what follows the module's path in the message
        QTest::newRow("missing") << QString() << QStringLiteral(": cannot open shared object file");
        QTest::newRow("the interface before")
            << QStringLiteral(QUENVAR_OTHER_REPORT_MODULE)
            << QStringLiteral("' belongs to another version of quenvar-cli\n");
    }
    void moduleMissingOrOfAnotherInterface() {
        QFETCH(QString, module);
        QFETCH(QString, reason);
        const QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString program = folder.filePath(QStringLiteral("bin/quenvar-cli"));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QFile::copy(QStringLiteral(QUENVAR_CLI), program));
        const QString modulePath =
            folder.filePath(QStringLiteral("bin/" QUENVAR_REPORT_MODULE_FROM_PROGRAM));
        if (!module.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(modulePath).absolutePath()));
            QVERIFY(QFile::copy(module, modulePath));
        }
        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        const Run cli = run(program, {"--report", pdf});
        QCOMPARE(cli.status, 3);
        QVERIFY(cli.out.startsWith("ACVmin=85\n"));
        const QString err = QString::fromUtf8(cli.err);
        const QString start = QStringLiteral("quenvar-cli: cannot draw the report: ") +
                              (module.isEmpty() ? QString() : QStringLiteral("'")) + modulePath;
        QVERIFY2(err.startsWith(start) && err.indexOf(reason) == start.size(), qPrintable(err));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    // A batch writes a report of each computed row, as it goes; a malformed row gets none.
    void batchWritesAReportForEachRow() {
        const QString table = directory_.filePath(QStringLiteral("table.csv"));
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Io,X2\n5,1\n-5,2\nabc,0\n1,2,3\n7,1\n");
        file.close();
        const QString folder = directory_.filePath(QStringLiteral("reports"));
        const Run cli = runCli({"--csv", table, "--report-dir", folder});
        QCOMPARE(cli.status, 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{"row-1.pdf", "row-2.pdf", "row-3.pdf", "row-5.pdf"}));
        const QString second = pdfText(folder + QStringLiteral("/row-2.pdf"));
        QVERIFY(second.contains(QStringLiteral("Io 输出电流 output current A -5")));
        QVERIFY(second.contains(QStringLiteral("that sets Ds, which shows NAN")));
        // A row that stops early shows the initial texts of the results it did not compute,
        // not those of the row before.
        const QString third = pdfText(folder + QStringLiteral("/row-3.pdf"));
        QVERIFY(third.contains(QStringLiteral("Pin 输入功率 input power W 70.58829 not computed")));
        QVERIFY(third.contains(QStringLiteral("count2 stopped at step 4.5 (D2)")));
        QVERIFY(pdfText(folder + QStringLiteral("/row-5.pdf"))
                    .contains(QStringLiteral("Ds 次级线径 secondary wire diameter mm "
                                             "1.49484949075149 count step 9")));
        // The pages of formulas are the same in every report, and no report draws a line twice.
        for (const QString& row : {QStringLiteral("row-1.pdf"), QStringLiteral("row-2.pdf")})
            QCOMPARE(wordsAboveTheTopMargin(folder + u'/' + row), QStringList());
        // Each row's checks are those of its own design, as the command line gives them for the
        // same texts.
        for (const auto& [row, arguments] :
             {std::pair{QStringLiteral("row-1.pdf"), QStringList{"Io=5", "X2=1"}},
              std::pair{QStringLiteral("row-3.pdf"), QStringList{"Io=abc", "X2=0"}}}) {
            const QString table =
                checkTable(checkLines(runCli(QStringList{"--checks"} + arguments).out));
            QVERIFY2(withoutFooters(pdfText(folder + u'/' + row)).contains(table),
                     qPrintable(row + u": "_qs + table));
        }
    }

    // A row's report lists the parameters of the row's cells as given, and judges every check
    // as the row's verdicts cell does, as the command line's --checks does for the same texts.
    void batchReportsCarryTheirRowsParameters() {
        const QString table = directory_.filePath(QStringLiteral("table.csv"));
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Bpk is 0.099 T, with whole turns too, and the proposal's 0.159 T: above a Bsat of 0.05.
        // Vds is 515.02 V: above 90 % of 560 V.
        file.write("Bsat,Jmax,BVdss\n0.05,2,\n,7.6,560\n0.39,,600\n");
        file.close();
        const QString folder = directory_.filePath(QStringLiteral("reports"));
        const Run cli = runCli({"--csv", table, "--checks", "--report-dir", folder});
        QCOMPARE(cli.status, 0);
        const QList<QByteArray> lines = cli.out.split('\n');
        const QList<QByteArray> header = lines[0].split(',');
        const QList<QStringList> rows = {
            {"Bsat=0.05", "Jmax=2"}, {"Jmax=7.6", "BVdss=560"}, {"Bsat=0.39", "BVdss=600"}};
        const QStringList verdictCells = {"fail Bpk Bpk_whole Bpk_prop; warn Ds_delta Jp Js",
                                          "warn Vds Ds_delta", "warn Ds_delta Jp Js"};
        for (qsizetype row = 0; row < rows.size(); ++row) {
            const QByteArray verdicts = lines[row + 1].split(',').last();
            QCOMPARE(QString::fromUtf8(verdicts), verdictCells[row]);
            QCOMPARE(header.last(), QByteArray("verdicts"));
            const QList<CheckLine> checks =
                checkLines(runCli(QStringList{"--checks"} + rows[row]).out);
            QStringList marked;
            for (const QString& name : {QStringLiteral("fail"), QStringLiteral("warn")}) {
                QStringList names;
                for (const CheckLine& line : checks) {
                    if (line.verdict == name) names << line.name;
                }
                if (!names.isEmpty()) marked << name + u' ' + names.join(u' ');
            }
            QCOMPARE(marked.join(QStringLiteral("; ")), verdictCells[row]);
            const QString pdf = folder + QStringLiteral("/row-%1.pdf").arg(row + 1);
            const QString text = withoutFooters(pdfText(pdf));
            QVERIFY2(text.contains(checkTable(checks)), qPrintable(pdf));
            for (const QString& given : rows[row]) {
                const QStringList parts = given.split(u'=');
                const QRegularExpression shown(parts[0] + QStringLiteral(" [^0-9]+? given ") +
                                               QRegularExpression::escape(parts[1]) + u' ');
                QVERIFY2(text.contains(shown), qPrintable(pdf + u": "_qs + given));
            }
        }
    }

    void batchReportFolderThatIsAFile() {
        const QString table = directory_.filePath(QStringLiteral("table.csv"));
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Io\n5\n");
        file.close();
        const Run cli = runCli({"--csv", table, "--report-dir", table});
        QCOMPARE(cli.status, 3);
        QCOMPARE(cli.out, QByteArray());
        QCOMPARE(cli.err, QByteArray("quenvar-cli: cannot make the report folder '" +
                                     table.toUtf8() + "': it is a file\n"));
    }

    // Qt is loaded for reports only: the argument and batch modes start without it.
    void qtIsLoadedForReportsOnly() {
        const QString table = directory_.filePath(QStringLiteral("table.csv"));
        QFile file(table);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Io\n5\n");
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        const auto loadsQt = [&environment](const QStringList& arguments) {
            const Run cli = run(QStringLiteral(QUENVAR_CLI), arguments, environment);
            return cli.err.contains("libQt6Gui") || cli.err.contains("quenvar-report");
        };
        QVERIFY(!loadsQt({}));
        QVERIFY(!loadsQt({"--csv", table}));
        QVERIFY(loadsQt({"--report", directory_.filePath(QStringLiteral("report.pdf"))}));
    }

  private:
    QTemporaryDir directory_;
};

}  // namespace

QTEST_GUILESS_MAIN(ReportTest)
#include "report_test.moc"
