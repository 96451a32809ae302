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
#include "quenvar/report_texts.h"
#include "quenvar/shortest_text.h"
#include "report_fonts.h"
#include "switching_period.h"

namespace quenvar::report {

namespace {

using namespace report_texts;

// A field text longer than this is shown in part: a report has room for designs, not for
// megabytes of digits.
constexpr qsizetype kMaxShownCharacters = 2000;

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The report's words in its language, and a pattern of them with its "{}" filled in.
class Words {
  public:
    explicit Words(Language language) : language_(language) {}

    QString operator()(std::string_view english) const {
        return toQString(translated(english, language_));
    }
    QString filled(std::string_view english, std::initializer_list<QString> parts) const {
        std::vector<std::string> texts;
        texts.reserve(parts.size());
        for (const QString& part : parts)
            texts.push_back(part.toStdString());
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        return toQString(filledIn(translated(english, language_), views));
    }

  private:
    Language language_;
};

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
QString verdictText(Verdict verdict, Language language) {
    const QString word = toQString(verdictWord(verdict, language));
    switch (verdict) {
        case Verdict::warn:
            return QStringLiteral("▲ ") + word;
        case Verdict::fail:
            return QStringLiteral("■ ") + word;
        default:
            return word;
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
          words_(content.language),
          pixelsPerPoint_(pixelsPerPoint),
          devicePixelsPerPoint_(devicePixelsPerPoint),
          periodDrawing_(
              reportTextFaces(), content.separator, content.language,
              {words_(kPeriodTitle), words_(kPrimaryCurrentWords), words_(kSecondaryCurrentWords),
               words_(kPrimaryPeakLabel), words_(kPrimaryValleyLabel), words_(kSecondaryPeakLabel),
               words_(kSecondaryValleyLabel), words_(kResetEndLabel)}) {
        text_.setFontFamilies(reportTextFaces());
        text_.setFontPointSize(9);
        // Hinting as fonts have it by default, named here, where a font that names none would
        // take the application's: the window's sets full hinting, which moves line breaks.
        text_.setFontHintingPreference(kReportHinting);
        fieldText_ = text_;
        fieldText_.setFontFamilies(reportFieldTextFaces());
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
                result += words_.filled(kShownInPart, {QString::number(text.toUcs4().size())});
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
        paragraph(words_.filled(kMadeBy, {toQString(content_.maker), toQString(content_.version),
                                          toQString(content_.time)}),
                  text_, made);
        QString commands;
        for (const std::string& command : content_.commands)
            commands +=
                (commands.isEmpty() ? QString() : words_(kListSeparator)) + toQString(command);
        paragraph(
            words_.filled(kSeparatorAndCommands, {QString(QChar(content_.separator)),
                                                  commands.isEmpty() ? words_(kNone) : commands}),
            text_);
        // The core and material chosen, which the design checks section describes.
        const std::optional<std::string>& core = content_.parameters[indexOf(Parameter::core)].used;
        const std::optional<std::string>& material =
            content_.parameters[indexOf(Parameter::material)].used;
        if (core && material) {
            paragraph(
                words_.filled(kCoreAndMaterialChosen, {toQString(*core), toQString(*material)}),
                text_);
        } else if (core || material) {
            paragraph(words_.filled(core ? kCoreChosen : kMaterialChosen,
                                    {toQString(core ? *core : *material)}),
                      text_);
        }
        // What a reader looks for first: which checks warn or fail, and why; the checks section
        // after the fields has the rest.
        QTextBlockFormat glance;
        glance.setTopMargin(4 * devicePixelsPerPoint_);
        cursor_.insertBlock(glance, bold_);
        cursor_.insertText(words_(kChecksAtAGlance), bold_);
        cursor_.insertText(toQString(checksSummary()), text_);
    }

    // The summary line of the checks as the document holds them, in its language: its reasons
    // as the document has them.
    std::string checksSummary() const {
        std::vector<SummaryEntry> entries;
        entries.reserve(kCheckCount);
        for (const CheckInfo& check : kChecks) {
            const ReportDocument::CheckRow& row = content_.checks[indexOf(check.id)];
            entries.push_back({check.name, row.verdict, row.reason});
        }
        return summaryLine(entries, content_.language);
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
        if (author && !author->empty()) paragraph(words_.filled(kAuthor, {given(*author)}), text_);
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

    // A panel's heading as the window shows it, with a translation beside it where one is given;
    // or a section of the report's own.
    void section(const QString& chinese, const QString& english) {
        QTextBlockFormat block;
        block.setTopMargin(10);
        block.setBottomMargin(4);
        QTextCharFormat heading;
        heading.setFontHintingPreference(kReportHinting);
        heading.setFontFamilies(reportHeadingFaces());
        heading.setFontPointSize(14);
        heading.setFontWeight(QFont::Bold);
        if (chinese.isEmpty()) {  // a section of the report's own, not a panel of the window
            QTextCharFormat english_ = bold_;
            english_.setFontPointSize(14);
            paragraph(english, english_, block);
            return;
        }
        paragraph(chinese, heading, block);
        if (english.isEmpty()) return;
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
        // A Chinese report shows the window's heading alone: it is the translation's source.
        section(headingOf(form_, fields.front()),
                content_.language == Language::english ? toQString(titleOf(group)) : QString());
        fieldTable(fields, withSetBy);
    }

    void fieldTable(const std::vector<Field>& fields, bool withSetBy) {
        QStringList headers = {words_(kField), words_(kLabel), words_(kMeaning), words_(kUnit),
                               words_(kText)};
        if (withSetBy) headers.append(words_(kSetBy));
        QTextTable* table = newTable(
            static_cast<int>(fields.size()) + 1, headers,
            withSetBy ? QList<int>{10, 16, 26, 12, 22, 14} : QList<int>{10, 16, 26, 12, 36});
        int row = 1;
        for (const Field field : fields) {
            const FieldInfo& info = infoOf(field);
            cell(table, row, 0, toQString(info.name), text_);
            cell(table, row, 1, labelText(form_, field), text_);
            cell(table, row, 2, words_(info.meaning), text_);
            cell(table, row, 3, toQString(info.unit), text_);
            cell(table, row, 4, fieldText(field), fieldText_);
            if (withSetBy) {
                QString setter = toQString(content_.fields[indexOf(field)].setBy);
                if (setter.isEmpty()) {
                    setter = words_(info.editable ? kGiven : kNotComputed);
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
        section(QString(), words_(kDesignChecks));
        paragraph(words_.filled(kDesignChecksIntro,
                                {computedStepsText(), verdictText(Verdict::warn, content_.language),
                                 verdictText(Verdict::fail, content_.language)}),
                  text_);
        subheading(words_(kParametersHeading));
        parameterTable();
        coreAndMaterial();
        subheading(words_(kChecksHeading));
        checkTable();
        switchingPeriod();
    }

    // Which results the checks read: those that a design calculation of this run computed.
    QString computedStepsText() const {
        const int steps = content_.computedSteps;
        if (steps >= static_cast<int>(kDesignStepCount)) return words_(kReadEveryResult);
        if (steps == 0) return words_(kReadNoResult);
        return words_.filled(
            kReadResultsUpTo,
            {QString::number(steps), toQString(nameOf(kDesignResults.front())),
             toQString(nameOf(kDesignResults[static_cast<std::size_t>(steps) - 1]))});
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
               {{words_(kParameter), checkBold_},
                {words_(kMeaning), checkBold_},
                {words_(kUnit), checkBold_},
                {words_(kFrom), checkBold_},
                {words_(kValue), checkBold_}},
               true);
        for (const ParameterInfo& parameter : kParameters) {
            const ReportDocument::ParameterRow& row = content_.parameters[indexOf(parameter.id)];
            QString from;
            switch (row.origin) {
                case ParameterOrigin::given:
                    from = words_(kGiven);
                    break;
                case ParameterOrigin::core:
                    from = words_(kFromCore);
                    break;
                case ParameterOrigin::material:
                    from = words_(kFromMaterial);
                    break;
                case ParameterOrigin::defaultValue:
                    from = words_(kFromDefault);
                    break;
                case ParameterOrigin::defaultCheck:
                    from = words_.filled(kFromDefaultCheck, {toQString(parameter.defaultCheck)});
                    break;
                case ParameterOrigin::none:
                    from = words_(kNotGiven);
                    break;
            }
            tabRow(columns, {{toQString(parameter.name), checkText_},
                             {toQString(meaningOf(parameter, content_.language)), checkText_},
                             {toQString(parameter.unit), checkText_},
                             {from, checkText_},
                             {row.used ? toQString(*row.used) : words_(kNone), checkValue_}});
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
        subheading(words_(kCoreAndMaterial));
        const QChar separator(content_.separator);
        const auto number = [&](double value, const char* unit) {
            if (value != value) return words_(kNotGivenBySources);
            QString text = QString::fromStdString(shortestText(value)).replace(u'.', separator);
            if (*unit != '\0') text += u' ' + QString::fromUtf8(unit);
            return text;
        };
        const QList<qreal> columns{0, 150};
        if (core) {
            const cores::CoreShape& shape = cores::kCores[*core];
            tabRow(columns,
                   {{words_(kCore), checkBold_},
                    {words_.filled(kCoreOfFamily, {toQString(shape.name), toQString(shape.family)}),
                     checkBold_}});
            const std::pair<std::string_view, QString> facts[] = {
                {kEffectiveArea, number(shape.Ae_mm2, "mm²")},
                {kLeastArea, number(shape.Amin_mm2, "mm²")},
                {kPathLength, number(shape.le_mm, "mm")},
                {kVolume, number(shape.Ve_mm3, "mm³")},
                {kWindingArea, number(shape.Aw_mm2, "mm²")},
                {kWindingWidth, number(shape.bw_mm, "mm")},
                {kMeanTurn, number(shape.MLT_mm, "mm")},
                {kWindowHeight, number(shape.G_mm, "mm")},
                {kThermalResistance, number(shape.Rth_K_per_W, "K/W")},
            };
            for (const auto& [label, value] : facts)
                tabRow(columns, {{words_(label), checkText_}, {value, checkValue_}});
            tabRow(columns,
                   {{words_(kSource), checkText_}, {shown(toQString(shape.source)), checkText_}});
        }
        if (material) {
            const cores::Material& ferrite = cores::kMaterials[*material];
            tabRow(columns, {{words_(kMaterial), checkBold_},
                             {toQString(ferrite.name) + QStringLiteral(" (") +
                                  toQString(ferrite.maker) + u')',
                              checkBold_}});
            tabRow(columns, {{words_(kInitialPermeability), checkText_},
                             {number(ferrite.mu_i, ""), checkValue_}});
            tabRow(columns,
                   {{words_(kBsatAt25), checkText_}, {number(ferrite.Bsat25_T, "T"), checkValue_}});
            tabRow(columns, {{words_(kBsatAt100), checkText_},
                             {number(ferrite.Bsat100_T, "T"), checkValue_}});
            tabRow(columns,
                   {{words_(kSource), checkText_}, {shown(toQString(ferrite.source)), checkText_}});
        }
    }

    // Each check: its value as quenvar-cli --checks writes it (room for the longest, 24
    // characters), its unit and verdict, then its limit and the reason where there is one, as
    // the command line's table has them. A warning or a failure is set in bold on a grey row.
    void checkTable() {
        const QList<qreal> columns{0, 62, 182, 234, 272};
        tabRow(columns,
               {{words_(kCheck), checkBold_},
                {words_(kValue), checkBold_},
                {words_(kUnit), checkBold_},
                {words_(kVerdict), checkBold_},
                {words_(kLimitAndReason), checkBold_}},
               true);
        for (const CheckInfo& check : kChecks) {
            const ReportDocument::CheckRow& result = content_.checks[indexOf(check.id)];
            const bool marked = standsOut(result.verdict);
            const QString value = toQString(result.value);
            const QTextCharFormat& emphasis = marked ? checkBold_ : checkText_;
            QString notes = toQString(result.limit);
            if (!result.reason.empty()) {
                notes += (notes.isEmpty() ? QString() : words_(kBeforeReason)) +
                         toQString(result.reason);
            }
            tabRow(columns,
                   {{toQString(check.name), emphasis},
                    {value.isEmpty() ? QStringLiteral("-") : value, checkValue_},
                    {toQString(check.unit), checkText_},
                    {verdictText(result.verdict, content_.language), emphasis},
                    {notes, checkText_}},
                   false, marked);
        }
    }

    // The primary and secondary currents over one period in the mode that mode_low gives, or
    // why they cannot be drawn; under the drawing, the period in words with the values' shortest
    // digits, and what it is drawn from.
    void switchingPeriod() {
        if (const std::string* reason = std::get_if<std::string>(&content_.period)) {
            subheading(words_(kPeriodTitle));
            paragraph(words_.filled(kNotDrawn, {toQString(*reason)}), text_);
            return;
        }
        const SwitchingPeriod& period = std::get<SwitchingPeriod>(content_.period);
        QTextBlockFormat block;
        block.setTopMargin(10);
        paragraph(QString(), text_, block);
        SwitchingPeriodDrawing::insert(cursor_, period);
        const auto value = [&](Check check) {
            return toQString(content_.checks[indexOf(check)].value);
        };
        const QString inWords =
            toQString(periodInWords(period, content_.checks[indexOf(Check::mode_low)].reason,
                                    shortestNumberText, content_.separator, content_.language));
        const QString drawnFrom =
            period.mode == PeriodMode::boundary
                ? words_.filled(kPeriodDrawnFrom, {value(Check::D), value(Check::Ipk),
                                                   value(Check::Ispk), fieldText(Field::T)})
                : words_.filled(kPeriodDrawnFromTheMode,
                                {value(Check::mode_low), value(Check::D_ccm), value(Check::D),
                                 value(Check::Ipk), value(Check::Ispk), fieldText(Field::T)});
        // Chinese sentences follow one another without a blank.
        const QString between =
            content_.language == Language::chinese ? QString() : QStringLiteral(" ");
        paragraph(inWords + between + drawnFrom, text_);
    }

    void problems() {
        QTextBlockFormat block;
        block.setTopMargin(10);
        paragraph(words_(kProblems), bold_, block);
        if (content_.failures.empty() && content_.domainErrors.empty()) {
            paragraph(words_(kNoProblem), text_);
            return;
        }
        for (const std::string& failure : content_.failures)
            paragraph(shown(toQString(failure)), text_);
        for (const ReportDocument::DomainError& error : content_.domainErrors) {
            const bool nan = content_.fields[indexOf(error.field)].text == "NAN";
            paragraph(words_.filled(nan ? kDomainErrorShowingNan : kDomainError,
                                    {given(error.message), toQString(nameOf(error.field))}),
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
        sectionHeading(words_(kHowResultsAreComputed), true);
        paragraph(words_(kHowStepsCompute), text_);
        QTextTable* table = newTable(static_cast<int>(kSteps.size()) + 1,
                                     {words_(kStep), words_(kSets), words_(kFormula)}, {8, 10, 82});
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
        paragraph(words_(kConstants), heading, spaced);
        paragraph(words_.filled(kConstantsUsed, {exact.join(words_(kListSeparator))}), text_);
        QTextTable* constantTable =
            newTable(static_cast<int>(decimal.size()) + 1,
                     {words_(kWritten), words_(kValueUsedExactly), words_(kBits)}, {20, 60, 20});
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
        sectionHeading(words_(kHowChecksAreComputed));
        paragraph(words_(kHowChecksCompute) + shown(toQString(checkNotation())), text_);
        // A paragraph for each check rather than a table: the sources are long, and paragraphs
        // are laid out and drawn at a fraction of a table's cost.
        QTextBlockFormat entry;
        entry.setTopMargin(2 * devicePixelsPerPoint_);
        entry.setLeftMargin(12 * devicePixelsPerPoint_);
        entry.setTextIndent(-12 * devicePixelsPerPoint_);
        for (const CheckInfo& check : kChecks) {
            paragraph(toQString(check.name), checkBold_, entry);
            cursor_.insertText(
                words_.filled(kCheckEntry, {toQString(meaningOf(check, content_.language)),
                                            toQString(check.unit), shown(toQString(check.formula)),
                                            shown(toQString(ruleText(check, content_.language)))}) +
                    QChar::LineSeparator +
                    words_.filled(kSourceOfCheck, {shown(toQString(check.source))}),
                checkText_);
        }
    }

    // The first cut's assumptions and the checks that correct each, as the README's section of
    // the same name tells them.
    void designMethod() {
        sectionHeading(words_(kDesignMethodHeading));
        paragraph(words_(kDesignMethodIntro), text_);
        QTextTable* table =
            newTable(static_cast<int>(kDesignMethod.size()) + 1,
                     {words_(kFirstCut), words_(kTheChecks), words_(kChecksHeading)}, {38, 42, 20});
        int row = 1;
        for (const MethodAssumption& method : kDesignMethod) {
            QStringList names;
            for (std::size_t i = 0; i < method.checkCount; ++i)
                names.append(toQString(nameOf(method.checks[i])));
            cell(table, row, 0, shown(words_(method.assumption)), checkText_);
            cell(table, row, 1, shown(words_(method.correction)), checkText_);
            cell(table, row, 2, names.join(words_(kListSeparator)), checkText_);
            ++row;
        }
        cursor_.movePosition(QTextCursor::End);
    }

    const ReportDocument& content_;
    const quenvar::form::FormDescription& form_;
    Words words_;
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
    QFont font;
    font.setFamilies(reportTextFaces());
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

// The pages of formulas that this thread puts into its reports of a language: those the build
// drew, or, when this machine's faces are not those of the build, drawn here.
const std::vector<PdfPage>& formulaPagesOfThisThread(const form::FormDescription& form,
                                                     Language language) {
    thread_local const std::optional<FormulaPages> built = builtInFormulaPages();
    thread_local std::array<std::optional<std::vector<PdfPage>>, kLanguageCount> drawn;
    const auto index = static_cast<std::size_t>(language);
    if (built) return (*built)[index];
    if (!drawn[index]) drawn[index] = drawFormulaPages(form, language);
    return *drawn[index];
}

}  // namespace

std::vector<PdfPage> drawFormulaPages(const form::FormDescription& form, Language language) {
    PdfWriter recorder(pageLayout(), kResolution);
    const QRectF body = pageBody(recorder);
    ReportDocument none;
    none.language = language;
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
    const std::vector<PdfPage>& formulaPages = formulaPagesOfThisThread(form, content.language);

    PdfWriter writer(pageLayout(), kResolution);
    const Words words(content.language);
    // A report with a title of its own is listed by it.
    const std::optional<std::string>& title = content.header[indexOf(HeaderItem::title)];
    writer.setTitle(title && !title->empty() ? toQString(escapeText(*title))
                                             : words.filled(kDocumentTitle, {form.caption()}));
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
            words.filled(kFooter, {form.caption(), QString::number(page), QString::number(pages)}));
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
