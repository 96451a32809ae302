// The core's interface to the web page, an adapter of the page's design session: field texts in,
// one of the three commands, and the press's journal out; and the design checks of the design
// (checks_panel.h). The page shows the texts (its 24 <input> elements); before a press it hands
// them in, the command runs on the session, and the page then plays the journal back: each text
// set, in order, with each domain error of the square root in its place.
//
// Why a journal and not a box from inside the square root: the calculation cannot wait inside a
// synchronous call for a click in the page. Nothing that the user can do while a domain-error box
// is open reaches the calculation (the box is modal), so running the press to its end and showing
// each box at its place among the texts set, waiting for OK before the next text appears, shows
// the user what the window shows: the fields set before the box, then the box, then the rest.
//
// Strings cross as UTF-8 in the module's memory; every pointer that this file returns stays valid
// until the next call that changes the same thing. The page names commands and journal entries by
// the names that the core gives it, never by numbers of its own.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks_panel.h"
#include "error_box_text.h"
#include "quenvar/check_parameters.h"
#include "quenvar/commands.h"
#include "quenvar/design_file.h"
#include "quenvar/design_session.h"
#include "quenvar/errors.h"
#include "quenvar/extended.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"

namespace {

// The program's file, which names the error boxes as the executable does on the desktop: its
// name is the caption of the domain-error box, and the application title comes from it.
constexpr std::string_view kProgramFile = "quenvar.wasm";

// What an entry of a press's journal stands for; the page learns the names from the core.
enum class EntryKind : int { setText, domainError, escapedError };
constexpr std::array<std::string_view, 3> kEntryKindNames{"setText", "domainError", "escapedError"};

// The length that stands for a text that the design holds already (quenvar_set_texts).
constexpr int kTextHeld = -1;

// The journal of a press: each text set, in order, with each domain error in its place, kept as
// the page reads it (quenvar_press_texts): three 32-bit integers an entry (its kind, its field's
// place in kFields or -1, the length of its text in UTF-8 bytes) and the texts, the text set or
// the message of the box, one after the other. Entries and texts are written as they come and put
// in one piece once the press is over, with no string of its own for each text.
class PressJournal {
  public:
    void clear() noexcept {
        entries_.clear();
        texts_.clear();
        ascii_ = true;
    }

    void add(EntryKind kind, int field, std::string_view text) {
        entries_.insert(entries_.end(), {static_cast<std::int32_t>(kind), field,
                                         static_cast<std::int32_t>(text.size())});
        texts_.append(text);
        for (const char byte : text)
            ascii_ = ascii_ && static_cast<unsigned char>(byte) < 0x80;
    }

    std::size_t size() const noexcept { return entries_.size() / kPerEntry; }

    // The journal in one piece: the number of entries, whether every text is ASCII (then the page
    // decodes them all at once), the entries, then the texts' bytes.
    const std::int32_t* packed() {
        const std::size_t start = kHeader + entries_.size();
        packed_.assign(start + (texts_.size() + sizeof(std::int32_t) - 1) / sizeof(std::int32_t),
                       0);
        packed_[0] = static_cast<std::int32_t>(size());
        packed_[1] = ascii_ ? 1 : 0;
        std::copy(entries_.begin(), entries_.end(), packed_.begin() + kHeader);
        std::memcpy(packed_.data() + start, texts_.data(), texts_.size());
        return packed_.data();
    }

  private:
    static constexpr std::size_t kHeader = 2;
    static constexpr std::size_t kPerEntry = 3;
    std::vector<std::int32_t> entries_;
    std::string texts_;
    bool ascii_ = true;
    std::vector<std::int32_t> packed_;
};

// What a press tells the page: each text set and each domain error, into the journal.
class Journal final : public quenvar::TextListener, public quenvar::DomainErrorSink {
  public:
    explicit Journal(PressJournal& entries) : entries_(entries) {}

    void textSet(quenvar::Field field, std::string_view text) override {
        entries_.add(EntryKind::setText, static_cast<int>(quenvar::indexOf(field)), text);
    }
    void domainError(std::string_view message, quenvar::Field /*result*/) override {
        entries_.add(EntryKind::domainError, -1, message);
    }

  private:
    PressJournal& entries_;
};

// Everything that the core keeps for one page: its design, the last press's journal and the text
// that the last string-returning call gave. The page makes one and hands it to every call.
struct Session {
    quenvar::DesignSession design;
    quenvar::Language language = quenvar::Language::english;  // of the checks' texts
    PressJournal journal;
    std::string result;

    const char* give(std::string text) {
        result = std::move(text);
        return result.c_str();
    }

    // An error that escapes a command, as the desktop's error display takes it: an EAbort is
    // dropped, any other Exception shown with its message, anything else as a box with an empty
    // text.
    void noteEscapedError(std::exception_ptr error) {
        quenvar::establishFloatingPointSettings();
        try {
            std::rethrow_exception(std::move(error));
        } catch (const quenvar::EAbort&) {
        } catch (const quenvar::Exception& caught) {
            journal.add(EntryKind::escapedError, -1, caught.message());
        } catch (...) {
            journal.add(EntryKind::escapedError, -1, {});
        }
    }
};

}  // namespace

extern "C" {

// Once, before anything else: the state that every calculation relies on, and the page's session.
EMSCRIPTEN_KEEPALIVE Session* quenvar_start() {
    quenvar::establishFloatingPointSettings();
    return new Session;  // lives as long as the page
}

EMSCRIPTEN_KEEPALIVE int quenvar_field_count() {
    return static_cast<int>(quenvar::kFields.size());
}

// The control name of the field at a place of the clearing order.
EMSCRIPTEN_KEEPALIVE const char* quenvar_field_name(Session* session, int index) {
    return session->give(std::string(quenvar::kFields.at(static_cast<std::size_t>(index)).name));
}

EMSCRIPTEN_KEEPALIVE int quenvar_command_count() {
    return static_cast<int>(quenvar::kCommands.size());
}

// The name of a command, which is also the id of its button.
EMSCRIPTEN_KEEPALIVE const char* quenvar_command_name(Session* session, int command) {
    return session->give(
        std::string(quenvar::kCommands.at(static_cast<std::size_t>(command)).name));
}

EMSCRIPTEN_KEEPALIVE int quenvar_entry_kind_count() {
    return static_cast<int>(kEntryKindNames.size());
}

EMSCRIPTEN_KEEPALIVE const char* quenvar_entry_kind_name(Session* session, int kind) {
    return session->give(std::string(kEntryKindNames.at(static_cast<std::size_t>(kind))));
}

// All texts at once, in kFields order: their UTF-8 bytes one after the other, and their lengths.
// One copy into the module's memory a press, where a call for each text would cost more than the
// design itself. A text that differs from the design's is one the user typed. The length
// kTextHeld, with no bytes, stands for the text that the design holds already: the page knows
// which texts it handed in and which the core set, and copies only the others. A press hands
// them in with its command (quenvar_press_texts); a design file's save and open, alone.
EMSCRIPTEN_KEEPALIVE void quenvar_set_texts(Session* session, const char* bytes,
                                            const int* lengths) {
    for (const quenvar::FieldInfo& field : quenvar::kFields) {
        const int given = lengths[quenvar::indexOf(field.id)];
        if (given == kTextHeld) continue;
        const auto length = static_cast<std::size_t>(given);
        const std::string_view text(bytes, length);
        if (text != session->design.text(field.id)) session->design.setText(field.id, text);
        bytes += length;
    }
}

// The locale's decimal symbol, by the desktop's rule: its one character, else ".".
EMSCRIPTEN_KEEPALIVE int quenvar_take_decimal_symbol(Session* session, const char* symbol) {
    session->design.setSeparator(quenvar::separatorFromSymbol(symbol));
    return session->design.separator();
}

// Runs a command (a place in the core's list of commands) on the texts handed in. Returns the
// number of journal entries. A computing command's failure ends the press silently, as in the
// window; only the checks panel tells of it.
EMSCRIPTEN_KEEPALIVE int quenvar_press(Session* session, int command) {
    session->journal.clear();
    try {
        if (command < 0 || static_cast<std::size_t>(command) >= quenvar::kCommands.size())
            throw quenvar::Exception("No command " + std::to_string(command));
        const quenvar::Command id = quenvar::kCommands[static_cast<std::size_t>(command)].id;
        Journal journal(session->journal);
        session->design.press(id, journal, &journal);
    } catch (...) {
        session->noteEscapedError(std::current_exception());
    }
    return static_cast<int>(session->journal.size());
}

// A press in one crossing, where a call for each entry of the journal and for each of its texts
// would cost as much as the design itself: the texts in, as quenvar_set_texts takes them, the
// command run as quenvar_press runs it, and its journal out in one piece (PressJournal::packed).
EMSCRIPTEN_KEEPALIVE const std::int32_t* quenvar_press_texts(Session* session, int command,
                                                             const char* bytes,
                                                             const int* lengths) {
    quenvar_set_texts(session, bytes, lengths);
    quenvar_press(session, command);
    return session->journal.packed();
}

// The text of the error box for a message: a period closes it where the desktop closes it.
EMSCRIPTEN_KEEPALIVE const char* quenvar_error_box_text(Session* session, const char* message) {
    return session->give(quenvar::form::errorBoxText(message));
}

// The caption of the error box.
EMSCRIPTEN_KEEPALIVE const char* quenvar_application_title(Session* session) {
    return session->give(quenvar::form::applicationTitle(kProgramFile));
}

// The facts of the checks panel that never change, as JSON (checks_panel.h).
EMSCRIPTEN_KEEPALIVE const char* quenvar_checks_table(Session* session) {
    return session->give(quenvar::web::checksTableJson(session->language));
}

// The language of the checks' texts, as the page's language tag names it: Chinese for "zh" and
// its variants, else English.
EMSCRIPTEN_KEEPALIVE void quenvar_set_language(Session* session, const char* tag) {
    const std::string_view given(tag);
    session->language = given == "zh" || given.starts_with("zh-") ? quenvar::Language::chinese
                                                                  : quenvar::Language::english;
}

// A parameter's text (a place in the table's parameters) as the user typed it.
EMSCRIPTEN_KEEPALIVE void quenvar_set_parameter(Session* session, int parameter, const char* text) {
    const std::string_view given(text);
    session->design.setParameter(quenvar::kParameters.at(static_cast<std::size_t>(parameter)).id,
                                 given.empty() ? std::nullopt : std::optional<std::string>(given));
}

// The checks of the design that the last count or zero left, with the parameters, as JSON
// (checks_panel.h).
EMSCRIPTEN_KEEPALIVE const char* quenvar_checks(Session* session) {
    return session->give(quenvar::web::checksJson(session->design, session->language));
}

// The control's text of the field at a place of the clearing order, as the design holds it: the
// page shows what a design file set.
EMSCRIPTEN_KEEPALIVE const char* quenvar_field_text(Session* session, int index) {
    return session->give(
        std::string(session->design.text(quenvar::kFields.at(static_cast<std::size_t>(index)).id)));
}

// A parameter's text as given, or an empty text for one not given (its default applies).
EMSCRIPTEN_KEEPALIVE const char* quenvar_parameter_text(Session* session, int parameter) {
    const std::optional<std::string>& given =
        session->design.parameterTexts().at(static_cast<std::size_t>(parameter));
    return session->give(given.value_or(std::string()));
}

// The design file of the texts handed in, byte for byte what the window's Save and quenvar-cli
// --json write for the same design.
EMSCRIPTEN_KEEPALIVE const char* quenvar_design_document(Session* session) {
    return session->give(session->design.designDocument(std::nullopt));
}

// The largest design file that the page reads, so that it refuses a larger one before it reads it.
EMSCRIPTEN_KEEPALIVE double quenvar_max_design_file_bytes() {
    return static_cast<double>(quenvar::kMaxDesignFileBytes);
}

// Why a file of that name, too large to be read, is no design.
EMSCRIPTEN_KEEPALIVE const char* quenvar_design_file_too_large(Session* session, const char* file) {
    return session->give(quenvar::designFileTooLarge(file));
}

// Opens a design file's bytes, as the window's Open does: a file that is no design, or whose
// parameters do not read, changes nothing and gives the message that the window and the command
// line give for it; else the design is opened and the text is empty.
EMSCRIPTEN_KEEPALIVE const char* quenvar_open_design(Session* session, const char* bytes,
                                                     int length, const char* file) {
    const quenvar::DesignParse design =
        quenvar::parseDesign(std::string_view(bytes, static_cast<std::size_t>(length)));
    if (!design.error.empty()) return session->give(quenvar::designFileError(file, design));
    quenvar::ParameterTexts parameters = session->design.parameterTexts();
    for (const quenvar::DesignParameter& given : design.parameters)
        parameters[quenvar::indexOf(given.parameter)] = given.text;
    try {
        quenvar::parameterValuesOf(parameters, session->design.separator());
    } catch (const quenvar::ParameterError& error) {
        return session->give(error.what());
    }
    session->design.open(design);
    return session->give(std::string());
}

// The caption of the domain-error box: the program's file name.
EMSCRIPTEN_KEEPALIVE const char* quenvar_program_file(Session* session) {
    return session->give(std::string(kProgramFile));
}
}
