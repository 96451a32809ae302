// One design, held once, for every front end: the texts of the 24 fields, the parameters of the
// design checks and the header of its report as given, and what the presses of the commands did
// to it (which command set each text, where a press stopped and why, the square roots of negative
// numbers). The command line, each row of a batch, the window, its checks window and the web page
// put texts in and render what comes out: the checks of the design and the two documents, the
// design file and the report.
//
// The checks read the design that the last press of count or zero left (or that a design file
// gave, or the initial texts): a text given after such a press changes the fields but not the
// design that the checks describe, until the next press.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quenvar/check_parameters.h"
#include "quenvar/checks.h"
#include "quenvar/commands.h"
#include "quenvar/design_file.h"
#include "quenvar/fields.h"
#include "quenvar/language.h"
#include "quenvar/number_text.h"
#include "quenvar/report_document.h"
#include "quenvar/report_header.h"
#include "quenvar/switching_period.h"

namespace quenvar {

// Told of each text that a command sets, as it is set: a window shows the results of the steps
// before a domain-error box that a later step opens.
class TextListener {
  public:
    virtual void textSet(Field field, std::string_view text) = 0;

  protected:
    ~TextListener() = default;
};

// How one press of a command ended.
struct PressRecord {
    Command command;
    std::optional<CommandFailure> failure;
    char separator;  // that the press read and wrote its texts in
    // The text that did not read holds a "." while the press read another separator: the likely
    // cause, which the failure's description names.
    bool unreadTextHoldsPoint = false;
};

// A square root of a negative number that a press met, and the result whose step met it.
struct DomainErrorRecord {
    std::string message;
    Field field;
};

// How the design that the checks read came to be (DesignSession::status says it in words).
struct LastPress {
    enum class Outcome : std::uint8_t { initial, complete, stopped, cleared, opened };

    Outcome outcome = Outcome::initial;
    // How many design steps computed the results that the checks read (ChecksContext).
    int computedSteps = 0;
};

// The outcome's name, as the page's script knows it: "initial", "complete", "stopped", "cleared",
// "opened".
std::string_view nameOf(LastPress::Outcome outcome) noexcept;

// The parameters given, read as the checks read them, and those whose texts are no number (the
// checks take their defaults).
struct ParameterReading {
    ParameterValues values;
    std::vector<Parameter> invalid;
};

// "count stopped at step 3 (n): Vf: MESSAGE", naming the field whose text did not read, and the
// likely cause when that text holds a "." in another separator ("; the initial texts are written
// with '.'" and the advice). The message as the caller shows it: the command line escapes it.
// The words in the language; the message, the advice and the names stay as they are.
std::string stoppedText(const PressRecord& press, std::string_view message,
                        std::string_view advice = {}, Language language = Language::english);

// Every text that status(), stoppedText() and setterText() write through translated(), for the
// test that each has its Chinese.
std::span<const std::string_view> statusTexts() noexcept;

// The command, or the step of count, that sets a field, as reports show it: "count step 3",
// "count2", "zero"; the words in the language.
std::string setterText(Command command, Field field, Language language = Language::english);

class DesignSession {
  public:
    // The initial texts, no parameter or header given, no command run, "." as the separator.
    DesignSession();
    // One design, one session: its field stores refer to it.
    DesignSession(const DesignSession&) = delete;
    DesignSession& operator=(const DesignSession&) = delete;

    std::string_view text(Field field) const noexcept { return texts_[indexOf(field)].view(); }
    // The texts as a field store, for what reads fields (the checks, the design file's writer).
    const FieldStore& fields() const noexcept { return fields_; }
    // A text that the user or a design gives: no command set it.
    void setText(Field field, std::string_view text);
    // Whether the text was given since the session started, and no command set it since.
    bool given(Field field) const noexcept { return given_[indexOf(field)]; }

    // The decimal separator of the texts that the commands read and write from now on.
    void setSeparator(char separator) noexcept { separator_ = separator; }
    char separator() const noexcept { return separator_; }

    // A parameter's text as given; none: its default.
    void setParameter(Parameter parameter, std::optional<std::string> text);
    const ParameterTexts& parameterTexts() const noexcept { return parameters_; }
    void setHeaderItem(HeaderItem item, std::optional<std::string> text);
    const HeaderTexts& header() const noexcept { return header_; }

    // A design file's contents: its texts, parameters and header are given over what the session
    // holds, and a new design starts: no command has run on it, and the checks describe its texts
    // (and its results, when it holds all 24 fields).
    void open(const DesignParse& design);
    // A new design over the texts as they stand: no command has run on it.
    void startDesign();
    // The initial texts, no parameter or header, a new design.
    void reset();

    // Runs a command on the fields and notes how it ended. Each domain error of the square root
    // goes to the sink as it happens, and each text set to the listener. Before count, a chosen
    // core gives Ae its effective area, as if typed, unless Ae was given; a core no longer chosen
    // gives back the text that Ae had before.
    std::optional<CommandFailure> press(Command command, DomainErrorSink& domainErrors,
                                        TextListener* listener = nullptr);

    // Since the design started: the presses in order, the domain errors they met, and the
    // command that set each field (none for a text given or kept).
    const std::vector<PressRecord>& presses() const noexcept { return presses_; }
    const std::vector<DomainErrorRecord>& domainErrors() const noexcept { return domainErrors_; }
    std::optional<Command> setterOf(Field field) const noexcept { return setBy_[indexOf(field)]; }

    // The design that the checks read: how it came to be, in words too ("count ran to its end:
    // ..."), its texts and their separator.
    const LastPress& lastPress() const noexcept { return lastPress_; }
    std::string status(Language language = Language::english) const;
    const FieldStore& checkedFields() const noexcept;
    char checksSeparator() const noexcept;
    // The parameters given, read in the checks' separator.
    ParameterReading parameters() const;
    // The checks of that design with the parameters given; a parameter whose text is no number
    // takes its default.
    CheckResults checks() const;
    // The switching period that those checks describe, or why it cannot be drawn.
    std::variant<SwitchingPeriod, std::string> switchingPeriod(
        const CheckResults& checks, Language language = Language::english) const;

    // The design file that --json writes and --input reads: the header, the fields, the
    // parameters given and, where given, the checks.
    std::string designDocument(const std::optional<CheckResults>& checks) const;
    // What the report shows; who makes it, when, and the advice in that program's words are the
    // caller's to give.
    ReportDocument reportDocument(const ReportMaker& maker) const;

  private:
    // A field's text: in place when it is no longer than a number's text (every text that a
    // command writes, and what people type), else in a string of its own, so that the rows of a
    // batch copy their texts without the heap.
    class Text {
      public:
        std::string_view view() const noexcept {
            return size_ <= kMaxNumberTextSize ? std::string_view(short_.data(), size_)
                                               : std::string_view(long_);
        }
        void assign(std::string_view text);

      private:
        std::array<char, kMaxNumberTextSize> short_;
        std::size_t size_ = 0;
        std::string long_;
    };
    using Texts = std::array<Text, kFieldCount>;

    // The fields as a store: a command's texts are recorded as it sets them.
    class Fields final : public FieldStore {
      public:
        explicit Fields(DesignSession& session) : session_(session) {}
        std::string_view text(Field field) const override { return session_.text(field); }
        void setText(Field field, std::string_view text) override;

      private:
        DesignSession& session_;
    };
    // The design that the checks read, where it is no longer the fields' texts.
    class Checked final : public FieldStore {
      public:
        explicit Checked(const DesignSession& session) : session_(session) {}
        std::string_view text(Field field) const override;
        void setText(Field, std::string_view) override {}

      private:
        const DesignSession& session_;
    };

    // Before a design field's text changes other than by count or zero: keeps the texts that the
    // checks read, where they read results.
    void keepCheckedTexts(Field field) {
        if (!checkedTexts_ && lastPress_.computedSteps != 0) keepCheckedTextsNow(field);
    }
    void keepCheckedTextsNow(Field field);
    void takeLastPress(const PressRecord& press) noexcept;
    void takeCoreArea(TextListener* listener);
    // The row of a core or material name, remembered for the next time the same text comes, as in
    // a batch's rows.
    std::optional<std::size_t> catalogueRow(Parameter parameter, std::string_view text) const;

    Texts texts_;
    std::array<std::optional<Command>, kFieldCount> setBy_{};
    std::array<bool, kFieldCount> given_{};
    // What Ae showed before a core gave it its area, while the core's area is what it shows.
    std::optional<Text> aeBeforeCore_;
    // The rows of the last few core and material names met, and the area text of the last core
    // that gave Ae its area: a batch's rows name the same few cores again and again.
    struct Remembered {
        std::string text;
        std::optional<std::size_t> row;
    };
    static constexpr std::size_t kRemembered = 4;
    mutable std::array<std::array<Remembered, kRemembered>, 2> remembered_;
    mutable std::array<std::size_t, 2> nextRemembered_{};
    std::optional<std::size_t> areaCore_;
    char areaSeparator_ = kDefaultSeparator;
    std::string areaText_;
    ParameterTexts parameters_;
    HeaderTexts header_;
    char separator_ = kDefaultSeparator;
    std::vector<PressRecord> presses_;
    std::vector<DomainErrorRecord> domainErrors_;
    LastPress lastPress_;
    char checkedSeparator_ = kDefaultSeparator;
    // The texts that the checks read when they are no longer the fields' own.
    std::optional<Texts> checkedTexts_;
    std::optional<Command> pressing_;  // the command that is setting texts now
    TextListener* listener_ = nullptr;
    Fields fields_{*this};
    Checked checked_{*this};
};

}  // namespace quenvar
