#include "quenvar/design_session.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "quenvar/check_texts.h"
#include "quenvar/cores.h"
#include "quenvar/design_json.h"
#include "quenvar/escaped_text.h"
#include "quenvar/shortest_text.h"
#include "quenvar/switching_period.h"

namespace quenvar {

namespace {

// How the design that the checks read came to be, in the words that translated() gives in
// either language.
constexpr std::string_view kNotRunYet =
    "count has not run yet: the results are the form's sample texts, which no design computed";
constexpr std::string_view kRanToItsEnd =
    "count ran to its end: the ten results are computed from the texts given";
constexpr std::string_view kCleared = "zero set every field to 0: no result is computed";
constexpr std::string_view kOpenedWithResults =
    "a design file gave every text, its results too: no command has run on them";
constexpr std::string_view kOpenedWithoutResults =
    "a design file gave the texts: no command has run on them, and no result is computed";
constexpr std::string_view kStoppedAt = "{} stopped at step {} ({}): ";
constexpr std::string_view kInitialTextsWrittenWith = "; the initial texts are written with '{}'";
constexpr std::string_view kOneStillShows = " — {} still shows its text from before";
constexpr std::string_view kStillShow = " — {} still show their texts from before";
constexpr std::string_view kBetweenNames = ", ";
constexpr std::string_view kBeforeLastName = " and ";
// The step of count that set a field, as a report's table of fields shows it.
constexpr std::string_view kSetByStep = "{} step {}";

constexpr std::array<std::string_view, 12> kStatusTexts{kNotRunYet,
                                                        kRanToItsEnd,
                                                        kCleared,
                                                        kOpenedWithResults,
                                                        kOpenedWithoutResults,
                                                        kStoppedAt,
                                                        kInitialTextsWrittenWith,
                                                        kOneStillShows,
                                                        kStillShow,
                                                        kBetweenNames,
                                                        kBeforeLastName,
                                                        kSetByStep};

// The names of the results that a count stopped at a step left with their earlier texts: that
// step's and every later one's, "n, Pin and Lp".
std::string resultsFromStep(int step, Language language) {
    std::string names;
    for (std::size_t index = static_cast<std::size_t>(step - 1); index < kDesignStepCount;
         ++index) {
        if (!names.empty()) {
            names += translated(index + 1 == kDesignStepCount ? kBeforeLastName : kBetweenNames,
                                language);
        }
        names += nameOf(kDesignResults[index]);
    }
    return names;
}

}  // namespace

std::span<const std::string_view> statusTexts() noexcept {
    return kStatusTexts;
}

namespace {

// The design that a press of count or zero leaves; none for count2, which leaves the design that
// the checks read as it was.
std::optional<LastPress> lastPressAfter(const PressRecord& press) noexcept {
    switch (press.command) {
        case Command::count2:
            return std::nullopt;
        case Command::zero:
            return LastPress{LastPress::Outcome::cleared, 0};
        case Command::count:
            break;
    }
    if (!press.failure) return LastPress{LastPress::Outcome::complete, int(kDesignStepCount)};
    return LastPress{LastPress::Outcome::stopped, press.failure->step - 1};
}

bool isDesignField(Field field) noexcept {
    return infoOf(field).group != FieldGroup::strand;
}

}  // namespace

std::string_view nameOf(LastPress::Outcome outcome) noexcept {
    static constexpr std::array<std::string_view, 5> kNames{"initial", "complete", "stopped",
                                                            "cleared", "opened"};
    return kNames[static_cast<std::size_t>(outcome)];
}

std::string stoppedText(const PressRecord& press, std::string_view message, std::string_view advice,
                        Language language) {
    const CommandFailure& failure = *press.failure;
    std::string step = std::to_string(failure.step);
    if (failure.subStep != 0) step += '.' + std::to_string(failure.subStep);
    std::string text = filledIn(translated(kStoppedAt, language),
                                {nameOf(press.command), step, nameOf(failure.field)});
    if (failure.unreadField) {
        text += nameOf(*failure.unreadField);
        text += ": ";
    }
    text += message;
    // The separator follows the user's language, and the form's sample texts are written with
    // "." whatever it is.
    if (press.unreadTextHoldsPoint) {
        text += filledIn(translated(kInitialTextsWrittenWith, language),
                         {std::string_view(&kDefaultSeparator, 1)});
        text += advice;
    }
    return text;
}

std::string setterText(Command command, Field field, Language language) {
    if (command != Command::count) return std::string(nameOf(command));
    return filledIn(translated(kSetByStep, language),
                    {nameOf(command), std::to_string(designStepOf(field))});
}

void DesignSession::Text::assign(std::string_view text) {
    size_ = text.size();
    if (size_ <= kMaxNumberTextSize) {
        std::copy(text.begin(), text.end(), short_.begin());
    } else {
        long_ = text;
    }
}

DesignSession::DesignSession() {
    for (const FieldInfo& field : kFields)
        texts_[indexOf(field.id)].assign(field.initialText);
}

std::variant<SwitchingPeriod, std::string> DesignSession::switchingPeriod(
    const CheckResults& checks, Language language) const {
    return switchingPeriodOf(checks, checked_.text(Field::T), checksSeparator(),
                             lastPress_.computedSteps, language);
}

std::string DesignSession::status(Language language) const {
    const auto words = [language](std::string_view english) {
        return std::string(translated(english, language));
    };
    switch (lastPress_.outcome) {
        case LastPress::Outcome::initial:
            return words(kNotRunYet);
        case LastPress::Outcome::complete:
            return words(kRanToItsEnd);
        case LastPress::Outcome::cleared:
            return words(kCleared);
        case LastPress::Outcome::opened:
            return words(lastPress_.computedSteps != 0 ? kOpenedWithResults
                                                       : kOpenedWithoutResults);
        case LastPress::Outcome::stopped:
            break;
    }
    // The press that stopped is the last count: a count2 after it leaves the design as it was.
    const auto stopped = std::find_if(presses_.rbegin(), presses_.rend(), [](const PressRecord& p) {
        return p.command == Command::count;
    });
    const int step = stopped->failure->step;
    const bool oneLeft = step == static_cast<int>(kDesignStepCount);
    return stoppedText(*stopped, stopped->failure->message, {}, language) +
           filledIn(translated(oneLeft ? kOneStillShows : kStillShow, language),
                    {resultsFromStep(step, language)});
}

void DesignSession::keepCheckedTextsNow(Field field) {
    // Only where the checks read results: before any press, and after zero or an opened
    // partial design, they read the given texts as they stand.
    if (isDesignField(field)) checkedTexts_.emplace(texts_);
}

void DesignSession::setText(Field field, std::string_view text) {
    keepCheckedTexts(field);
    texts_[indexOf(field)].assign(text);
    setBy_[indexOf(field)].reset();
    given_[indexOf(field)] = true;
    if (field == Field::Ae) aeBeforeCore_.reset();
}

void DesignSession::Fields::setText(Field field, std::string_view text) {
    DesignSession& session = session_;
    const Command command = *session.pressing_;
    // count and zero make the design that the checks read; count2 sets no field that they read.
    if (command == Command::count2) session.keepCheckedTexts(field);
    session.texts_[indexOf(field)].assign(text);
    session.setBy_[indexOf(field)] = command;
    session.given_[indexOf(field)] = false;
    if (field == Field::Ae) session.aeBeforeCore_.reset();
    if (session.listener_ != nullptr) session.listener_->textSet(field, text);
}

std::string_view DesignSession::Checked::text(Field field) const {
    if (session_.checkedTexts_) return (*session_.checkedTexts_)[indexOf(field)].view();
    return session_.text(field);
}

void DesignSession::setParameter(Parameter parameter, std::optional<std::string> text) {
    parameters_[indexOf(parameter)] = std::move(text);
}

void DesignSession::setHeaderItem(HeaderItem item, std::optional<std::string> text) {
    header_[indexOf(item)] = std::move(text);
}

void DesignSession::startDesign() {
    setBy_.fill(std::nullopt);
    presses_.clear();
    domainErrors_.clear();
    lastPress_ = {};
    checkedTexts_.reset();
}

void DesignSession::open(const DesignParse& design) {
    for (const DesignText& given : design.texts) {
        texts_[indexOf(given.field)].assign(given.text);
        given_[indexOf(given.field)] = true;
        if (given.field == Field::Ae) aeBeforeCore_.reset();
    }
    for (const DesignParameter& given : design.parameters)
        parameters_[indexOf(given.parameter)] = given.text;
    for (std::size_t item = 0; item < header_.size(); ++item) {
        if (design.header[item]) header_[item] = design.header[item];
    }
    startDesign();
    lastPress_ = {LastPress::Outcome::opened,
                  design.texts.size() == kFieldCount ? static_cast<int>(kDesignStepCount) : 0};
    checkedSeparator_ = separator_;
}

void DesignSession::reset() {
    for (const FieldInfo& field : kFields)
        texts_[indexOf(field.id)].assign(field.initialText);
    parameters_.fill(std::nullopt);
    header_.fill(std::nullopt);
    given_.fill(false);
    aeBeforeCore_.reset();
    startDesign();
}

// A domain error goes on to the front end's sink as it happens, and is noted.
namespace {
class NotingSink final : public DomainErrorSink {
  public:
    NotingSink(DomainErrorSink& sink, std::vector<DomainErrorRecord>& notes)
        : sink_(sink), notes_(notes) {}
    void domainError(std::string_view message, Field result) override {
        notes_.push_back({std::string(message), result});
        sink_.domainError(message, result);
    }

  private:
    DomainErrorSink& sink_;
    std::vector<DomainErrorRecord>& notes_;
};
}  // namespace

std::optional<CommandFailure> DesignSession::press(Command command, DomainErrorSink& domainErrors,
                                                   TextListener* listener) {
    if (command == Command::count) takeCoreArea(listener);
    NotingSink sink(domainErrors, domainErrors_);
    pressing_ = command;
    listener_ = listener;
    std::optional<CommandFailure> failure;
    try {
        failure = runCommand(command, fields_, {sink, separator_});
    } catch (...) {
        pressing_.reset();
        listener_ = nullptr;
        throw;
    }
    pressing_.reset();
    listener_ = nullptr;

    PressRecord press{command, failure, separator_};
    if (failure && failure->unreadField && separator_ != kDefaultSeparator)
        press.unreadTextHoldsPoint =
            text(*failure->unreadField).find(kDefaultSeparator) != std::string_view::npos;
    takeLastPress(press);
    presses_.push_back(std::move(press));
    return failure;
}

std::optional<std::size_t> DesignSession::catalogueRow(Parameter parameter,
                                                       std::string_view text) const {
    const std::size_t kind = parameter == Parameter::core ? 0 : 1;
    std::array<Remembered, kRemembered>& remembered = remembered_[kind];
    for (const Remembered& name : remembered) {
        if (name.text == text && !text.empty()) return name.row;
    }
    Remembered& name = remembered[nextRemembered_[kind]];
    nextRemembered_[kind] = (nextRemembered_[kind] + 1) % kRemembered;
    name.text = text;
    name.row = kind == 0 ? coreNamed(text) : materialNamed(text);
    return name.row;
}

void DesignSession::takeCoreArea(TextListener* listener) {
    if (given_[indexOf(Field::Ae)]) return;
    const std::optional<std::string>& name = parameters_[indexOf(Parameter::core)];
    const std::optional<std::size_t> core =
        name ? catalogueRow(Parameter::core, *name) : std::nullopt;
    Text& ae = texts_[indexOf(Field::Ae)];
    if (core) {
        if (areaCore_ != core || areaSeparator_ != separator_) {
            areaText_ = shortestText(coreAreaInSquareCentimetres(cores::kCores[*core]));
            std::replace(areaText_.begin(), areaText_.end(), '.', separator_);
            areaCore_ = core;
            areaSeparator_ = separator_;
        }
        if (!aeBeforeCore_) aeBeforeCore_ = ae;
        if (ae.view() == areaText_) return;
        ae.assign(areaText_);
    } else {
        if (!aeBeforeCore_) return;
        ae = *aeBeforeCore_;
        aeBeforeCore_.reset();
    }
    setBy_[indexOf(Field::Ae)].reset();
    if (listener != nullptr) listener->textSet(Field::Ae, ae.view());
}

void DesignSession::takeLastPress(const PressRecord& press) noexcept {
    const std::optional<LastPress> last = lastPressAfter(press);
    if (!last) return;
    lastPress_ = *last;
    checkedSeparator_ = press.separator;
    checkedTexts_.reset();
}

const FieldStore& DesignSession::checkedFields() const noexcept {
    return checked_;
}

char DesignSession::checksSeparator() const noexcept {
    // Before any press the sample texts are read in the separator that a press would take.
    return lastPress_.outcome == LastPress::Outcome::initial ? separator_ : checkedSeparator_;
}

ParameterReading DesignSession::parameters() const {
    ParameterReading reading;
    const char separator = checksSeparator();
    for (const ParameterInfo& parameter : kParameters) {
        const std::optional<std::string>& text = parameters_[indexOf(parameter.id)];
        if (!text) continue;
        bool read = false;
        switch (parameter.kind) {
            case ParameterKind::core:
            case ParameterKind::material:
                if (const std::optional<std::size_t> row = catalogueRow(parameter.id, *text)) {
                    if (parameter.kind == ParameterKind::core) {
                        reading.values.setCore(row);
                    } else {
                        reading.values.setMaterial(row);
                    }
                    read = true;
                }
                break;
            case ParameterKind::number:
                read = readParameterText(parameter.id, *text, separator, reading.values);
                break;
        }
        if (!read) reading.invalid.push_back(parameter.id);
    }
    return reading;
}

CheckResults DesignSession::checks() const {
    return runChecks(checked_, parameters().values, {checksSeparator(), lastPress_.computedSteps});
}

std::string DesignSession::designDocument(const std::optional<CheckResults>& checks) const {
    return designJson(fields_, parameters_, header_, checks);
}

ReportDocument DesignSession::reportDocument(const ReportMaker& maker) const {
    ReportDocument document;
    const Language language = maker.language;
    document.language = language;
    document.maker = maker.program;
    document.version = maker.version;
    document.time = maker.time;
    document.separator = separator_;
    for (const PressRecord& press : presses_) {
        document.commands.emplace_back(nameOf(press.command));
        if (press.failure)
            document.failures.push_back(
                stoppedText(press, escapeText(press.failure->message), maker.advice, language));
    }
    for (const FieldInfo& field : kFields) {
        ReportDocument::FieldRow& row = document.fields[indexOf(field.id)];
        row.text = text(field.id);
        if (const std::optional<Command> setter = setterOf(field.id))
            row.setBy = setterText(*setter, field.id, language);
    }
    for (const DomainErrorRecord& error : domainErrors_)
        document.domainErrors.push_back({error.message, error.field});

    const char separator = checksSeparator();
    const ParameterReading reading = parameters();
    const CheckResults results =
        runChecks(checked_, reading.values, {separator, lastPress_.computedSteps});
    document.computedSteps = lastPress_.computedSteps;
    for (const ParameterInfo& parameter : kParameters) {
        ReportDocument::ParameterRow& row = document.parameters[indexOf(parameter.id)];
        row.given = parameters_[indexOf(parameter.id)];
        row.origin = originOf(parameter.id, reading.values);
        if (parameter.kind == ParameterKind::core && reading.values.core()) {
            row.used = cores::kCores[*reading.values.core()].name;
        } else if (parameter.kind == ParameterKind::material && reading.values.material()) {
            row.used = cores::kMaterials[*reading.values.material()].name;
        } else if (const std::optional<double> used =
                       valueUsed(parameter.id, reading.values, results)) {
            std::string number = shortestText(*used);
            std::replace(number.begin(), number.end(), '.', separator);
            row.used = std::move(number);
        }
    }
    for (const CheckResult& result : results) {
        ReportDocument::CheckRow& row = document.checks[indexOf(result.info().id)];
        row.value = valueText(result, separator);
        row.verdict = result.verdict;
        row.limit = limitText(result, separator, language);
        row.reason = documentReasonText(result, language);
    }
    document.period = switchingPeriod(results, language);
    document.header = header_;
    return document;
}

}  // namespace quenvar
