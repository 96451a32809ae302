#include "report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "form_faces.h"
#include "formula_pages.h"
#include "pdf_writer.h"
#include "quenvar/check_parameters.h"
#include "quenvar/check_texts.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/cores.h"
#include "quenvar/design_constants.h"
#include "quenvar/design_method.h"
#include "quenvar/escaped_text.h"
#include "quenvar/fields.h"
#include "quenvar/shortest_text.h"
#include "report_fonts.h"
#include "switching_period.h"

namespace quenvar::report {

namespace {

// The families in lower case, as Qt's font lookup makes them for every run of text it lays out
// or draws: a name that is lower case already costs it no copy (a tenth of a report's time).
QStringList lowerCase(QStringList families) {
    for (QString& family : families)
        family = family.toLower();
    return families;
}

// The window's faces (its Chinese subsets are built into this module, so that the report needs
// no Chinese face on the machine that makes it); field texts in the monospaced Liberation face,
// with the window's faces behind it for what that face lacks.
const QStringList kTextFaces = lowerCase(quenvar::form::kFormFaces);
const QStringList kHeadingFaces = lowerCase(quenvar::form::kHeadingFaces);
const QStringList kFieldTextFaces = QStringList{QStringLiteral("liberation mono")} + kTextFaces;

// A field text longer than this is shown in part: a report has room for designs, not for
// megabytes of digits.
constexpr qsizetype kMaxShownCharacters = 2000;

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A field's label as the report shows it: the text of the label whose buddy the field is, without
// the blanks that space it out in the window, and without its closing colon, which the table's
// columns make unnecessary.
QString labelText(const quenvar::form::FormDescription& form, Field field) {
    const quenvar::form::FormControl* label = form.labelOf(toQString(nameOf(field)));
    QString text = label != nullptr ? label->text : QString();
    while (text.endsWith(u' '))
        text.chop(1);
    if (text.endsWith(u'：')) text.chop(1);
    return text;
}

// The heading of the panel that holds a field: the label whose buddy the panel is.
QString headingOf(const quenvar::form::FormDescription& form, Field field) {
    const quenvar::form::FormControl* panel = form.holderOf(toQString(nameOf(field)));
    const quenvar::form::FormControl* heading =
        panel != nullptr ? form.labelOf(panel->name) : nullptr;
    return heading != nullptr ? heading->text : QString();
}

// The exact decimal value of a double: glibc prints every digit that is asked for exactly.
QString exactDecimal(double value) {
    char digits[128];
    std::snprintf(digits, sizeof digits, "%.80g", value);
    return QString::fromLatin1(digits);
}

// A verdict as the table shows it: a warning or a failure behind a sign, so that it stands out in
// print without colour.
QString verdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::warn:
            return QStringLiteral("▲ warn");
        case Verdict::fail:
            return QStringLiteral("■ fail");
        default:
            return toQString(nameOf(verdict));
    }
}

bool standsOut(Verdict verdict) {
    return verdict == Verdict::warn || verdict == Verdict::fail;
}

QString bitPattern(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return QStringLiteral("%1").arg(bits, 16, 16, QLatin1Char('0')).toUpper();
}

class ReportBuilder {
  public:
    ReportBuilder(const ReportDocument& content, const quenvar::form::FormDescription& form,
                  qreal pixelsPerPoint, qreal devicePixelsPerPoint)
        : content_(content),
          form_(form),
          pixelsPerPoint_(pixelsPerPoint),
          devicePixelsPerPoint_(devicePixelsPerPoint),
          periodDrawing_(kTextFaces, QChar(content.separator)) {
        text_.setFontFamilies(kTextFaces);
        text_.setFontPointSize(9);
        // Hinting as fonts have it by default, named here, where a font that names none would
        // take the application's: the window's sets full hinting, which moves line breaks.
        text_.setFontHintingPreference(kReportHinting);
        fieldText_ = text_;
        fieldText_.setFontFamilies(kFieldTextFaces);
        bold_ = text_;
        bold_.setFontWeight(QFont::Bold);
        // The checks' tables have more columns: a smaller size keeps a value on one line.
        checkText_ = text_;
        checkText_.setFontPointSize(8);
        checkBold_ = bold_;
        checkBold_.setFontPointSize(8);
        checkValue_ = fieldText_;
        checkValue_.setFontPointSize(8);
        fieldTextChecker_ = QFontMetricsF(fieldText_.font());
        // Latin and Chinese faces differ in height: the cells of a row share a baseline.
        cellFormat_.setVerticalAlignment(QTextCharFormat::AlignBaseline);
        cellFormat_.setBorder(0.5 * pixelsPerPoint_);
        cellFormat_.setBorderBrush(QColor(0x99, 0x99, 0x99));
        cellFormat_.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    }

    // The design, then how it is computed (buildFormulas). Two documents, each starting on a page
    // of its own: a page break within one would leave the text after it on the page before as
    // well, clipped away but still found by a search.
    QTextDocument& buildDesign() {
        start(design_);
        title();
        fieldSection(FieldGroup::given, false);
        fieldSection(FieldGroup::result, true);
        fieldSection(FieldGroup::strand, true);
        paragraph(toQString(formulaText(kSteps[kDesignStepCount])), text_);
        problems();
        designChecks();
        // Only now: a document with a layout keeps it up to date at every insertion.
        design_.documentLayout()->registerHandler(SwitchingPeriodDrawing::kObjectType,
                                                  &periodDrawing_);
        return design_;
    }

    // How the design is computed: the same in every report, whatever its content.
    void buildFormulas(QTextDocument& formulas) {
        start(formulas);
        this->formulas();
        checkFormulas();
        designMethod();
    }

  private:
    QString fieldText(Field field) const {
        return shown(toQString(escapeText(content_.fields[indexOf(field)].text)));
    }
    // A text that the user gave, as the fields' texts are shown.
    QString given(std::string_view text) const { return shown(toQString(escapeText(text))); }

    // A field's text as the report shows it: a character that no face can draw as \u{HHHH},
    // so that nothing turns into an empty box, and a very long text in part. A line feed, which
    // no escaped text holds, stays: it separates the lines of the notes.
    QString shown(const QString& text) const {
        QString result;
        qsizetype characters = 0;
        for (const char32_t character : text.toUcs4()) {
            if (++characters > kMaxShownCharacters) {
                result += QStringLiteral(" … (%1 characters in all)").arg(text.toUcs4().size());
                break;
            }
            if (character == u' ' || character == u'\n' ||
                fieldTextChecker_.inFontUcs4(character)) {
                result += QString::fromUcs4(&character, 1);
            } else {
                result += QStringLiteral("\\u{%1}").arg(
                    QString::number(character, 16).toUpper().rightJustified(4, u'0'));
            }
        }
        return result;
    }

    void start(QTextDocument& document) {
        // A document whose page size is null is not laid out: without it, the layout that
        // registerHandler and renderPdf create would lay the whole document out once for a
        // screen and again for the PDF writer's page.
        document.setPageSize(QSizeF(0, 0));
        document.setDocumentMargin(0);
        cursor_ = QTextCursor(&document);
    }

    void paragraph(const QString& text, const QTextCharFormat& format,
                   const QTextBlockFormat& block = QTextBlockFormat()) {
        if (!cursor_.document()->isEmpty())
            cursor_.insertBlock(block, format);
        else
            cursor_.setBlockFormat(block);
        cursor_.insertText(text, format);
    }

    void title() {
        QTextCharFormat big = bold_;
        big.setFontPointSize(20);
        paragraph(form_.caption(), big);
        QTextBlockFormat made;
        if (header()) made.setTopMargin(4 * devicePixelsPerPoint_);
        paragraph(QStringLiteral("Flyback transformer design report, made by %1 %2 on %3")
                      .arg(toQString(content_.maker), toQString(content_.version),
                           toQString(content_.time)),
                  text_, made);
        QString commands;
        for (const std::string& command : content_.commands)
            commands +=
                (commands.isEmpty() ? QString() : QStringLiteral(", ")) + toQString(command);
        paragraph(QStringLiteral("Decimal separator: \"%1\".  Commands run: %2.")
                      .arg(QChar(content_.separator),
                           commands.isEmpty() ? QStringLiteral("none") : commands),
                  text_);
        // The core and material chosen, which the design checks section describes.
        QStringList chosen;
        for (const auto& [parameter, label] :
             {std::pair{Parameter::core, "Core"}, std::pair{Parameter::material, "material"}}) {
            if (const std::optional<std::string>& name =
                    content_.parameters[indexOf(parameter)].used)
                chosen << QString::fromLatin1(label) + QStringLiteral(": ") + toQString(*name);
        }
        if (!chosen.isEmpty()) {
            chosen.front()[0] = chosen.front()[0].toUpper();
            paragraph(chosen.join(QStringLiteral(", ")) + u'.', text_);
        }
        // What a reader looks for first: which checks warn or fail, and why; the checks section
        // after the fields has the rest.
        QTextBlockFormat glance;
        glance.setTopMargin(4 * devicePixelsPerPoint_);
        cursor_.insertBlock(glance, bold_);
        cursor_.insertText(QStringLiteral("Checks at a glance: "), bold_);
        cursor_.insertText(toQString(checksSummary()), text_);
    }

    // The summary line of the checks as the document holds them: its reasons in English, with
    // the shortest digits of the documents.
    std::string checksSummary() const {
        std::vector<SummaryEntry> entries;
        entries.reserve(kCheckCount);
        for (const CheckInfo& check : kChecks) {
            const ReportDocument::CheckRow& row = content_.checks[indexOf(check.id)];
            entries.push_back({check.name, row.verdict, row.reason});
        }
        return summaryLine(entries, Language::english);
    }

    // The title, author and notes given, under the caption, so that the report can be handed on
    // as it is; true when there is any. Shown as field texts are, the notes as a whole, line by
    // line.
    bool header() {
        const auto& [title, author, notes] = content_.header;
        if (title && !title->empty()) {
            QTextCharFormat format = bold_;
            format.setFontPointSize(15);
            QTextBlockFormat block;
            block.setTopMargin(4 * devicePixelsPerPoint_);
            paragraph(given(*title), format, block);
        }
        if (author && !author->empty())
            paragraph(QStringLiteral("Author: ") + given(*author), text_);
        QTextBlockFormat block;
        block.setTopMargin(3 * devicePixelsPerPoint_);
        if (notes) {
            for (const QString& line : shown(noteLines(*notes)).split(u'\n')) {
                paragraph(line, text_, block);
                block.setTopMargin(0);
            }
        }
        return (title && !title->empty()) || (author && !author->empty()) || notes;
    }

    // The notes' lines, each escaped as field texts are: a line break in notes is meant as one,
    // and a line may end in CR LF as an editor on Windows writes it.
    static QString noteLines(std::string_view notes) {
        QString lines;
        for (;;) {
            const std::size_t end = notes.find('\n');
            std::string_view line = notes.substr(0, end);
            if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
            lines += toQString(escapeText(line));
            if (end == std::string_view::npos) return lines;
            lines += u'\n';
            notes.remove_prefix(end + 1);
        }
    }

    void section(const QString& chinese, const QString& english) {
        QTextBlockFormat block;
        block.setTopMargin(10);
        block.setBottomMargin(4);
        QTextCharFormat heading;
        heading.setFontHintingPreference(kReportHinting);
        heading.setFontFamilies(kHeadingFaces);
        heading.setFontPointSize(14);
        heading.setFontWeight(QFont::Bold);
        if (chinese.isEmpty()) {  // a section of the report's own, not a panel of the window
            QTextCharFormat english_ = bold_;
            english_.setFontPointSize(14);
            paragraph(english, english_, block);
            return;
        }
        paragraph(chinese, heading, block);
        QTextCharFormat english_ = bold_;
        english_.setFontPointSize(12);
        cursor_.insertText(QStringLiteral("  ") + english, english_);
    }

    // The fields of a panel of the window under its heading, in the window's order.
    void fieldSection(FieldGroup group, bool withSetBy) {
        std::vector<Field> fields;
        for (const FieldInfo& field : kFields) {
            if (field.group == group) fields.push_back(field.id);
        }
        section(headingOf(form_, fields.front()), toQString(titleOf(group)));
        fieldTable(fields, withSetBy);
    }

    void fieldTable(const std::vector<Field>& fields, bool withSetBy) {
        QStringList headers = {QStringLiteral("Field"), QStringLiteral("Label"),
                               QStringLiteral("Meaning"), QStringLiteral("Unit"),
                               QStringLiteral("Text")};
        if (withSetBy) headers.append(QStringLiteral("Set by"));
        QTextTable* table = newTable(
            static_cast<int>(fields.size()) + 1, headers,
            withSetBy ? QList<int>{10, 16, 26, 12, 22, 14} : QList<int>{10, 16, 26, 12, 36});
        int row = 1;
        for (const Field field : fields) {
            const FieldInfo& info = infoOf(field);
            cell(table, row, 0, toQString(info.name), text_);
            cell(table, row, 1, labelText(form_, field), text_);
            cell(table, row, 2, toQString(info.meaning), text_);
            cell(table, row, 3, toQString(info.unit), text_);
            cell(table, row, 4, fieldText(field), fieldText_);
            if (withSetBy) {
                QString setter = toQString(content_.fields[indexOf(field)].setBy);
                if (setter.isEmpty()) {
                    setter =
                        info.editable ? QStringLiteral("given") : QStringLiteral("not computed");
                }
                cell(table, row, 5, setter, text_);
            }
            ++row;
        }
        cursor_.movePosition(QTextCursor::End);
    }

    QTextTable* newTable(int rows, const QStringList& headers, const QList<int>& percentages) {
        QTextTableFormat format;
        format.setHeaderRowCount(1);
        // Frame sizes are in the writer's pixels.
        format.setCellPadding(2 * pixelsPerPoint_);
        format.setCellSpacing(0);
        format.setBorder(0.5 * pixelsPerPoint_);
        format.setBorderBrush(QColor(0x99, 0x99, 0x99));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QList<QTextLength> widths;
        for (const int percentage : percentages)
            widths.append(QTextLength(QTextLength::PercentageLength, percentage));
        format.setColumnWidthConstraints(widths);
        cursor_.movePosition(QTextCursor::End);
        QTextTable* table = cursor_.insertTable(rows, static_cast<int>(headers.size()), format);
        for (int column = 0; column < headers.size(); ++column)
            cell(table, 0, column, headers[column], bold_);
        return table;
    }

    void cell(QTextTable* table, int row, int column, const QString& text,
              const QTextCharFormat& format) const {
        QTextTableCell tableCell = table->cellAt(row, column);
        tableCell.setFormat(cellFormat_);
        tableCell.firstCursorPosition().insertText(text, format);
    }

    void subheading(const QString& text) {
        QTextBlockFormat block;
        block.setTopMargin(10);
        block.setBottomMargin(2);
        paragraph(text, bold_, block);
    }

    // The design checks: the parameters used, each check with its verdict, and the switching
    // period that they assume.
    void designChecks() {
        section(QString(), QStringLiteral("Design checks"));
        paragraph(QStringLiteral("What an engineer verifies once the results are there, computed "
                                 "in double from the field texts as shown. %1 Warnings are "
                                 "marked \"▲ warn\" and failures \"■ fail\", in bold. The "
                                 "formulas and their sources follow those of the steps.")
                      .arg(computedStepsText()),
                  text_);
        subheading(QStringLiteral("Parameters"));
        parameterTable();
        coreAndMaterial();
        subheading(QStringLiteral("Checks"));
        checkTable();
        switchingPeriod();
    }

    // Which results the checks read: those that a design calculation of this run computed.
    QString computedStepsText() const {
        const int steps = content_.computedSteps;
        if (steps >= static_cast<int>(kDesignStepCount))
            return QStringLiteral("They read every result of the design calculation.");
        if (steps == 0) {
            return QStringLiteral(
                "They read no result of the design calculation, as none was computed in this "
                "run: the checks that need one are n/a.");
        }
        return QStringLiteral(
                   "They read the results of design steps 1 to %1 only (%2 to %3); the later "
                   "ones were not computed in this run, and the checks that need them are n/a.")
            .arg(steps)
            .arg(toQString(nameOf(kDesignResults.front())),
                 toQString(nameOf(kDesignResults[static_cast<std::size_t>(steps) - 1])));
    }

    // A cell of a tab table: its text and format.
    struct TabCell {
        QString text;
        QTextCharFormat format;
    };

    // A row of a table of Latin text set as a paragraph, its columns at tab stops (points from
    // the left; the first at 0): a long table laid out and drawn at a fraction of the cost of a
    // QTextTable's cells. The last column wraps under itself; the others are wide enough for
    // what they hold. A header row has a rule under it.
    void tabRow(const QList<qreal>& columns, const QList<TabCell>& cells, bool header = false,
                bool shaded = false) {
        QTextBlockFormat row;
        QList<QTextOption::Tab> tabs;
        for (qsizetype column = 1; column < columns.size(); ++column)
            tabs.append(QTextOption::Tab(columns[column] * pixelsPerPoint_, QTextOption::LeftTab));
        row.setTabPositions(tabs);
        row.setLeftMargin(columns.last() * devicePixelsPerPoint_);
        row.setTextIndent(-columns.last() * devicePixelsPerPoint_);
        row.setTopMargin(header ? 2 * devicePixelsPerPoint_ : 0);
        row.setBottomMargin(header ? devicePixelsPerPoint_ : 0);
        if (header) row.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, 0.5);
        if (shaded) row.setBackground(QColor(0xE8, 0xE8, 0xE8));
        paragraph(QString(), checkText_, row);
        for (qsizetype column = 0; column < cells.size(); ++column) {
            if (column > 0) cursor_.insertText(QStringLiteral("\t"), checkText_);
            cursor_.insertText(cells[column].text, cells[column].format);
        }
    }

    // Each parameter with where its value came from and the value the checks used.
    void parameterTable() {
        const QList<qreal> columns{0, 48, 287, 322, 385};
        tabRow(columns,
               {{QStringLiteral("Parameter"), checkBold_},
                {QStringLiteral("Meaning"), checkBold_},
                {QStringLiteral("Unit"), checkBold_},
                {QStringLiteral("From"), checkBold_},
                {QStringLiteral("Value"), checkBold_}},
               true);
        for (const ParameterInfo& parameter : kParameters) {
            const ReportDocument::ParameterRow& row = content_.parameters[indexOf(parameter.id)];
            QString from;
            switch (row.origin) {
                case ParameterOrigin::given:
                    from = QStringLiteral("given");
                    break;
                case ParameterOrigin::core:
                    from = QStringLiteral("core");
                    break;
                case ParameterOrigin::material:
                    from = QStringLiteral("material");
                    break;
                case ParameterOrigin::defaultValue:
                    from = QStringLiteral("default");
                    break;
                case ParameterOrigin::defaultCheck:
                    from = QStringLiteral("default (%1)").arg(toQString(parameter.defaultCheck));
                    break;
                case ParameterOrigin::none:
                    from = QStringLiteral("not given");
                    break;
            }
            tabRow(columns,
                   {{toQString(parameter.name), checkText_},
                    {toQString(parameter.meaning), checkText_},
                    {toQString(parameter.unit), checkText_},
                    {from, checkText_},
                    {row.used ? toQString(*row.used) : QStringLiteral("none"), checkValue_}});
        }
    }

    // The chosen core's and material's facts, from the catalogue, with their sources.
    void coreAndMaterial() {
        const std::optional<std::string>& coreName =
            content_.parameters[indexOf(Parameter::core)].used;
        const std::optional<std::string>& materialName =
            content_.parameters[indexOf(Parameter::material)].used;
        const std::optional<std::size_t> core = coreName ? coreNamed(*coreName) : std::nullopt;
        const std::optional<std::size_t> material =
            materialName ? materialNamed(*materialName) : std::nullopt;
        if (!core && !material) return;
        subheading(QStringLiteral("Core and material"));
        const QChar separator(content_.separator);
        const auto number = [&](double value, const char* unit) {
            if (value != value) return QStringLiteral("not given by the sources");
            QString text = QString::fromStdString(shortestText(value)).replace(u'.', separator);
            if (*unit != '\0') text += u' ' + QString::fromUtf8(unit);
            return text;
        };
        const QList<qreal> columns{0, 150};
        if (core) {
            const cores::CoreShape& shape = cores::kCores[*core];
            tabRow(columns, {{QStringLiteral("Core"), checkBold_},
                             {toQString(shape.name) + QStringLiteral(" (") +
                                  toQString(shape.family) + QStringLiteral(" family)"),
                              checkBold_}});
            const std::pair<const char*, QString> facts[] = {
                {"Effective area Ae", number(shape.Ae_mm2, "mm²")},
                {"Least area Amin", number(shape.Amin_mm2, "mm²")},
                {"Path length le", number(shape.le_mm, "mm")},
                {"Volume Ve", number(shape.Ve_mm3, "mm³")},
                {"Winding area Aw", number(shape.Aw_mm2, "mm²")},
                {"Winding width bw", number(shape.bw_mm, "mm")},
                {"Mean turn MLT", number(shape.MLT_mm, "mm")},
                {"Window height G", number(shape.G_mm, "mm")},
                {"Thermal resistance", number(shape.Rth_K_per_W, "K/W")},
            };
            for (const auto& [label, value] : facts)
                tabRow(columns, {{QString::fromUtf8(label), checkText_}, {value, checkValue_}});
            tabRow(columns, {{QStringLiteral("Source"), checkText_},
                             {shown(toQString(shape.source)), checkText_}});
        }
        if (material) {
            const cores::Material& ferrite = cores::kMaterials[*material];
            tabRow(columns, {{QStringLiteral("Material"), checkBold_},
                             {toQString(ferrite.name) + QStringLiteral(" (") +
                                  toQString(ferrite.maker) + u')',
                              checkBold_}});
            tabRow(columns, {{QStringLiteral("Initial permeability"), checkText_},
                             {number(ferrite.mu_i, ""), checkValue_}});
            tabRow(columns, {{QStringLiteral("Bsat at 25 °C"), checkText_},
                             {number(ferrite.Bsat25_T, "T"), checkValue_}});
            tabRow(columns, {{QStringLiteral("Bsat at 100 °C"), checkText_},
                             {number(ferrite.Bsat100_T, "T"), checkValue_}});
            tabRow(columns, {{QStringLiteral("Source"), checkText_},
                             {shown(toQString(ferrite.source)), checkText_}});
        }
    }

    // Each check: its value as quenvar-cli --checks writes it (room for the longest, 24
    // characters), its unit and verdict, then its limit and the reason where there is one, as
    // the command line's table has them. A warning or a failure is set in bold on a grey row.
    void checkTable() {
        const QList<qreal> columns{0, 62, 182, 234, 272};
        tabRow(columns,
               {{QStringLiteral("Check"), checkBold_},
                {QStringLiteral("Value"), checkBold_},
                {QStringLiteral("Unit"), checkBold_},
                {QStringLiteral("Verdict"), checkBold_},
                {QStringLiteral("Limit; reason"), checkBold_}},
               true);
        for (const CheckInfo& check : kChecks) {
            const ReportDocument::CheckRow& result = content_.checks[indexOf(check.id)];
            const bool marked = standsOut(result.verdict);
            const QString value = toQString(result.value);
            const QTextCharFormat& emphasis = marked ? checkBold_ : checkText_;
            QString notes = toQString(result.limit);
            if (!result.reason.empty()) {
                notes +=
                    (notes.isEmpty() ? QString() : QStringLiteral("; ")) + toQString(result.reason);
            }
            tabRow(columns,
                   {{toQString(check.name), emphasis},
                    {value.isEmpty() ? QStringLiteral("-") : value, checkValue_},
                    {toQString(check.unit), checkText_},
                    {verdictText(result.verdict), emphasis},
                    {notes, checkText_}},
                   false, marked);
        }
    }

    // The primary and secondary currents over one period, from the checks' D, Ipk and Ispk and
    // the field T; or why they cannot be drawn.
    void switchingPeriod() {
        if (const std::string* reason = std::get_if<std::string>(&content_.period)) {
            subheading(SwitchingPeriodDrawing::kTitle);
            paragraph(QStringLiteral("Not drawn: %1.").arg(toQString(*reason)), text_);
            return;
        }
        QTextBlockFormat block;
        block.setTopMargin(10);
        paragraph(QString(), text_, block);
        SwitchingPeriodDrawing::insert(cursor_, std::get<SwitchingPeriod>(content_.period));
        const auto value = [&](Check check) {
            return toQString(content_.checks[indexOf(check)].value);
        };
        paragraph(
            QStringLiteral("The primary current ramps from 0 to Ipk while the switch "
                           "conducts, for D·T; the secondary current then falls from Ispk "
                           "to 0 over the rest of the period, (1 − D)·T: the boundary of "
                           "discontinuous mode that the checks assume. Drawn from D = %1, "
                           "Ipk = %2 A and Ispk = %3 A of the checks and T = %4 s of the "
                           "field T.")
                .arg(value(Check::D), value(Check::Ipk), value(Check::Ispk), fieldText(Field::T)),
            text_);
    }

    void problems() {
        QTextBlockFormat block;
        block.setTopMargin(10);
        paragraph(QStringLiteral("Failed steps and domain errors"), bold_, block);
        if (content_.failures.empty() && content_.domainErrors.empty()) {
            paragraph(QStringLiteral("None: every command ran to its end."), text_);
            return;
        }
        for (const std::string& failure : content_.failures)
            paragraph(shown(toQString(failure)), text_);
        for (const ReportDocument::DomainError& error : content_.domainErrors) {
            const bool nan = content_.fields[indexOf(error.field)].text == "NAN";
            paragraph(QStringLiteral("%1: a square root of a negative number in the step that sets "
                                     "%2%3")
                          .arg(given(error.message), toQString(nameOf(error.field)),
                               nan ? QStringLiteral(", which shows NAN") : QString()),
                      text_);
        }
    }

    // A section's heading in 12 points, with room above it unless it opens its document.
    void sectionHeading(const QString& text, bool opensDocument = false) {
        QTextCharFormat heading = bold_;
        heading.setFontPointSize(12);
        QTextBlockFormat block;
        if (!opensDocument) block.setTopMargin(10);
        block.setBottomMargin(4);
        paragraph(text, heading, block);
    }

    void formulas() {
        sectionHeading(QStringLiteral("How each result is computed"), true);
        paragraph(
            QStringLiteral(
                "Each step reads its fields' texts and rounds each value to a double. It "
                "computes in the extended format (64-bit significand, each operation rounded "
                "to nearest, ties to even), in the order that the brackets give, rounds the "
                "result to a double and writes it with 15 significant digits. The argument a "
                "of a square root is rounded to a double first. Later steps read earlier "
                "results back from their texts. A step that fails ends its command; its field "
                "and the later ones keep their texts."),
            text_);
        QTextTable* table =
            newTable(static_cast<int>(kSteps.size()) + 1,
                     {QStringLiteral("Step"), QStringLiteral("Sets"), QStringLiteral("Formula")},
                     {8, 10, 82});
        int row = 1;
        for (const Step& step : kSteps) {
            QString name = toQString(nameOf(step.command));
            if (step.command == Command::count) name += QStringLiteral(" %1").arg(row);
            cell(table, row, 0, name, text_);
            cell(table, row, 1, toQString(nameOf(step.result)), text_);
            cell(table, row, 2, toQString(formulaText(step)), text_);
            ++row;
        }
        cursor_.movePosition(QTextCursor::End);

        // A constant is decimal when a double cannot hold its written value exactly.
        std::vector<const constants::Constant*> decimal;
        QStringList exact;
        for (const constants::Constant* constant : constants::kAllConstants) {
            if (exactDecimal(constant->value) == toQString(constant->written)) {
                exact.append(toQString(constant->written));
            } else {
                decimal.push_back(constant);
            }
        }
        QTextCharFormat heading = bold_;
        heading.setFontPointSize(12);
        QTextBlockFormat spaced;
        spaced.setTopMargin(10);
        paragraph(QStringLiteral("Constants"), heading, spaced);
        paragraph(QStringLiteral("Each decimal constant is the double nearest to it, used without "
                                 "change in the extended format. The others (%1) are exact.")
                      .arg(exact.join(QStringLiteral(", "))),
                  text_);
        QTextTable* constantTable =
            newTable(static_cast<int>(decimal.size()) + 1,
                     {QStringLiteral("Written"), QStringLiteral("Value used, exactly"),
                      QStringLiteral("Bits")},
                     {20, 60, 20});
        row = 1;
        for (const constants::Constant* constant : decimal) {
            cell(constantTable, row, 0, toQString(constant->written), text_);
            cell(constantTable, row, 1, exactDecimal(constant->value), fieldText_);
            cell(constantTable, row, 2, bitPattern(constant->value), fieldText_);
            ++row;
        }
        cursor_.movePosition(QTextCursor::End);
    }

    // The formula, verdict rule and source of each check. Formulas are shown as field texts
    // are: a sign that no face on this machine has (a superscript minus, a ceiling bracket)
    // reads as \u{HHHH} rather than as an empty box.
    void checkFormulas() {
        sectionHeading(QStringLiteral("How each check is computed"));
        paragraph(QStringLiteral("Each check reads the field texts as shown, each with StrToFloat "
                                 "in the decimal separator and rounded to a double, and the "
                                 "parameters the same way, and computes in double. ") +
                      shown(toQString(checkNotation())),
                  text_);
        // A paragraph for each check rather than a table: the sources are long, and paragraphs
        // are laid out and drawn at a fraction of a table's cost.
        QTextBlockFormat entry;
        entry.setTopMargin(2 * devicePixelsPerPoint_);
        entry.setLeftMargin(12 * devicePixelsPerPoint_);
        entry.setTextIndent(-12 * devicePixelsPerPoint_);
        for (const CheckInfo& check : kChecks) {
            paragraph(toQString(check.name), checkBold_, entry);
            cursor_.insertText(
                QStringLiteral("  %1 (%2): %3. Verdict: %4.")
                        .arg(toQString(check.meaning), toQString(check.unit),
                             shown(toQString(check.formula)), shown(toQString(ruleText(check)))) +
                    QChar::LineSeparator + QStringLiteral("Source: ") +
                    shown(toQString(check.source)),
                checkText_);
        }
    }

    // The first cut's assumptions and the checks that correct each, as the README's section of
    // the same name tells them.
    void designMethod() {
        sectionHeading(QStringLiteral("Design method"));
        paragraph(QStringLiteral("The ten results are a first cut, computed as the form has always "
                                 "computed them. The design checks keep them and correct their "
                                 "assumptions beside them:"),
                  text_);
        QTextTable* table = newTable(static_cast<int>(kDesignMethod.size()) + 1,
                                     {QStringLiteral("The first cut"), QStringLiteral("The checks"),
                                      QStringLiteral("Checks")},
                                     {38, 42, 20});
        int row = 1;
        for (const MethodAssumption& method : kDesignMethod) {
            QStringList names;
            for (std::size_t i = 0; i < method.checkCount; ++i)
                names.append(toQString(nameOf(method.checks[i])));
            cell(table, row, 0, shown(toQString(method.assumption)), checkText_);
            cell(table, row, 1, shown(toQString(method.correction)), checkText_);
            cell(table, row, 2, names.join(QStringLiteral(", ")), checkText_);
            ++row;
        }
        cursor_.movePosition(QTextCursor::End);
    }

    const ReportDocument& content_;
    const quenvar::form::FormDescription& form_;
    qreal pixelsPerPoint_;        // frames and tab stops, at 96 pixels an inch
    qreal devicePixelsPerPoint_;  // block margins and indents, in the device's pixels
    // Before the documents, which use it while they live.
    SwitchingPeriodDrawing periodDrawing_;
    QTextDocument design_;
    QTextCursor cursor_;
    QTextCharFormat text_;
    QTextCharFormat bold_;
    QTextCharFormat fieldText_;
    QTextCharFormat checkText_;
    QTextCharFormat checkBold_;
    QTextCharFormat checkValue_;
    QTextTableCellFormat cellFormat_;
    QFontMetricsF fieldTextChecker_{QFont()};
};

}  // namespace

namespace {

// The page of every report: A4, with the margins that the footer sits in, at the resolution that
// lays text out as finely as print needs.
const QPageLayout& pageLayout() {
    static const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
    return layout;
}
constexpr int kResolution = 600;

// Draws one page of a laid-out document: the part of it that falls on the page.
void drawDocumentPage(QPainter& painter, QTextDocument& document, int documentPage,
                      const QRectF& body) {
    painter.save();
    painter.translate(0, -documentPage * body.height());
    // A hair inside the page: a line that starts or ends right on its edge belongs to the page
    // beside it, and drawn here too it would be clipped from sight but still found by a search,
    // twice.
    const QRectF shown = body.translated(0, documentPage * body.height());
    document.drawContents(&painter, shown.adjusted(0, 0.5, 0, -0.5));
    painter.restore();
}

// "2026-12-14 09:30:00 +0100", the document's time, as the PDF's creation time.
QDateTime creationTime(const std::string& text) {
    const QString time = toQString(text);
    QDateTime local = QDateTime::fromString(time.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString zone = time.mid(20);
    if (!local.isValid() || zone.size() != 5) return QDateTime::currentDateTimeUtc();
    const int sign = zone[0] == u'-' ? -1 : 1;
    const int offset = sign * (zone.mid(1, 2).toInt() * 3600 + zone.mid(3, 2).toInt() * 60);
    local.setOffsetFromUtc(offset);
    return local;
}

}  // namespace

namespace {

// The footer's face and its two lines of room under the text of a page.
QFont footerFont() {
    QFont font(kTextFaces.first());
    font.setPointSize(8);
    font.setHintingPreference(kReportHinting);
    return font;
}

// Where a page's text goes on the writer's page: all of it but the footer's room.
QRectF pageBody(PdfWriter& writer) {
    const qreal footerHeight = QFontMetricsF(footerFont(), &writer).height() * 2;
    return QRectF(0, 0, writer.width(), writer.height() - footerHeight);
}

// The layout takes the lengths of frames and tab stops in pixels at 96 an inch, whatever the
// device, but block margins and indents in the device's own.
constexpr qreal kPixelsPerPoint = 96.0 / 72.0;
constexpr qreal kDevicePixelsPerPoint = kResolution / 72.0;

// The pages of formulas that this thread puts into its reports: those the build drew, or, when
// this machine's faces are not those of the build, drawn here.
const std::vector<PdfPage>& formulaPagesOfThisThread(const form::FormDescription& form) {
    thread_local const std::vector<PdfPage> pages = [&form] {
        if (std::optional<std::vector<PdfPage>> built = builtInFormulaPages()) return *built;
        return drawFormulaPages(form);
    }();
    return pages;
}

}  // namespace

std::vector<PdfPage> drawFormulaPages(const form::FormDescription& form) {
    PdfWriter recorder(pageLayout(), kResolution);
    const QRectF body = pageBody(recorder);
    const ReportDocument none;
    ReportBuilder report(none, form, kPixelsPerPoint, kDevicePixelsPerPoint);
    QTextDocument formulas;
    report.buildFormulas(formulas);
    formulas.documentLayout()->setPaintDevice(&recorder);
    formulas.setPageSize(body.size());
    QPainter painter;
    if (!painter.begin(&recorder)) throw std::runtime_error("the PDF writer cannot start");
    for (int page = 0; page < formulas.pageCount(); ++page) {
        if (page > 0) recorder.newPage();
        drawDocumentPage(painter, formulas, page, body);
    }
    painter.end();
    return recorder.takePages();
}

QByteArray renderPdf(const ReportDocument& content, const quenvar::form::FormDescription& form) {
    // First, so that the faces of the pages that the build drew are this thread's first.
    const std::vector<PdfPage>& formulaPages = formulaPagesOfThisThread(form);

    PdfWriter writer(pageLayout(), kResolution);
    // A report with a title of its own is listed by it.
    const std::optional<std::string>& title = content.header[indexOf(HeaderItem::title)];
    writer.setTitle(title && !title->empty() ? toQString(escapeText(*title))
                                             : form.caption() + QStringLiteral(" design report"));
    writer.setCreator(toQString(content.maker) + QLatin1Char(' ') + toQString(content.version));
    writer.setCreationTime(creationTime(content.time));

    ReportBuilder report(content, form, kPixelsPerPoint, kDevicePixelsPerPoint);
    const QRectF body = pageBody(writer);
    QTextDocument& design = report.buildDesign();
    design.documentLayout()->setPaintDevice(&writer);
    design.setPageSize(body.size());
    const int pages = design.pageCount() + static_cast<int>(formulaPages.size());

    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("the PDF writer cannot start");
    const QFont footer = footerFont();
    const auto drawFooter = [&](int page) {
        painter.setFont(footer);
        painter.drawText(
            QRectF(0, body.height(), body.width(), writer.height() - body.height()),
            Qt::AlignRight | Qt::AlignBottom,
            QStringLiteral("%1 · page %2 of %3").arg(form.caption()).arg(page).arg(pages));
    };
    int page = 0;
    for (int designPage = 0; designPage < design.pageCount(); ++designPage) {
        if (page++ > 0) writer.newPage();
        drawDocumentPage(painter, design, designPage, body);
        drawFooter(page);
    }
    for (const PdfPage& drawn : formulaPages) {
        writer.newPage();
        ++page;
        writer.drawPage(drawn);
        drawFooter(page);
    }
    if (!painter.end()) throw std::runtime_error("the PDF writer cannot finish the file");
    return writer.pdf();
}

}  // namespace quenvar::report
