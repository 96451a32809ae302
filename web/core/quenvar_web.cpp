// The core's interface to the web page: field texts in, one of the three commands, and the
// press's journal out. The page owns the texts (its 24 <input> elements); before a press it hands
// them in, the command runs on a store that holds them, and the page then plays the journal back:
// each text set, in order, with each domain error of the square root in its place.
//
// Why a journal and not a box from inside the square root: the calculation cannot wait inside a
// synchronous call for a click in the page. Nothing that the user can do while a domain-error box
// is open reaches the calculation (the box is modal), so running the press to its end and showing
// each box at its place among the texts set, waiting for OK before the next text appears, shows
// the user what the window shows: the fields set before the box, then the box, then the rest.
//
// Strings cross as UTF-8 in the module's memory; every pointer that this file returns stays valid
// until the next call that changes the same thing.
#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "error_box_text.h"
#include "quenvar/commands.h"
#include "quenvar/errors.h"
#include "quenvar/extended.h"
#include "quenvar/fields.h"
#include "quenvar/number_text.h"
#include "quenvar/square_root.h"

namespace {

// The program's file, which names the error boxes as the executable does on the desktop: its
// name is the caption of the domain-error box, and the application title comes from it.
constexpr std::string_view kProgramFile = "quenvar.wasm";

enum class EntryKind : int { setText = 0, domainError = 1, escapedError = 2 };

struct Entry {
    EntryKind kind;
    int field;         // for setText: the place in kFields; else -1
    std::string text;  // the text set, or the message of the box
};

std::vector<Entry> gJournal;
std::string gResult;  // the text that the last string-returning call gave

// The page's texts, as they stood when the press began, and every text set since; the domain
// errors go into the journal among them, at their moment in the press.
class JournalFieldStore final : public quenvar::FieldStore, public quenvar::DomainErrorSink {
  public:
    std::string_view text(quenvar::Field field) const override { return texts_.text(field); }
    void setText(quenvar::Field field, std::string_view text) override {
        texts_.setText(field, text);
        gJournal.push_back(
            {EntryKind::setText, static_cast<int>(quenvar::indexOf(field)), std::string(text)});
    }
    void domainError(std::string_view message, quenvar::Field /*result*/) override {
        gJournal.push_back({EntryKind::domainError, -1, std::string(message)});
    }
    // A text that the page hands in, which goes into no journal.
    void give(quenvar::Field field, std::string_view text) { texts_.setText(field, text); }

    char separator = quenvar::kDefaultSeparator;  // the locale's, as the page last gave it

  private:
    quenvar::MemoryFieldStore texts_;
};

JournalFieldStore& store() {
    static JournalFieldStore fields;
    return fields;
}

// An error that escapes a command, as the desktop's error display takes it: an EAbort is dropped,
// any other Exception shown with its message, anything else as a box with an empty text.
void noteEscapedError(std::exception_ptr error) {
    quenvar::establishFloatingPointSettings();
    try {
        std::rethrow_exception(std::move(error));
    } catch (const quenvar::EAbort&) {
    } catch (const quenvar::Exception& caught) {
        gJournal.push_back({EntryKind::escapedError, -1, caught.message()});
    } catch (...) {
        gJournal.push_back({EntryKind::escapedError, -1, std::string()});
    }
}

const char* result(std::string text) {
    gResult = std::move(text);
    return gResult.c_str();
}

}  // namespace

extern "C" {

// Once, before anything else: the state that every calculation relies on.
EMSCRIPTEN_KEEPALIVE void quenvar_start() {
    quenvar::establishFloatingPointSettings();
}

EMSCRIPTEN_KEEPALIVE int quenvar_field_count() {
    return static_cast<int>(quenvar::kFields.size());
}

// The control name of the field at a place of the clearing order.
EMSCRIPTEN_KEEPALIVE const char* quenvar_field_name(int index) {
    return result(std::string(quenvar::kFields.at(static_cast<std::size_t>(index)).name));
}

// All texts at once, in kFields order: their UTF-8 bytes one after the other, and their lengths.
// One copy into the module's memory a press, where a call for each text would cost more than the
// design itself.
EMSCRIPTEN_KEEPALIVE void quenvar_set_texts(const char* bytes, const int* lengths) {
    for (std::size_t index = 0; index < quenvar::kFields.size(); ++index) {
        const auto length = static_cast<std::size_t>(lengths[index]);
        store().give(quenvar::kFields[index].id, std::string_view(bytes, length));
        bytes += length;
    }
}

// The locale's decimal symbol, by the desktop's rule: its one character, else ".".
EMSCRIPTEN_KEEPALIVE int quenvar_take_decimal_symbol(const char* symbol) {
    store().separator = quenvar::separatorFromSymbol(symbol);
    return store().separator;
}

// Runs a command on the texts handed in: 0 clears, 1 designs, 2 converts strands. Returns the
// number of journal entries. The computing commands discard their failures themselves.
EMSCRIPTEN_KEEPALIVE int quenvar_press(int command) {
    gJournal.clear();
    try {
        switch (command) {
            case 0:
                quenvar::clearFields(store());
                break;
            case 1:
                quenvar::flybackDesign(store(), {store(), store().separator});
                break;
            case 2:
                quenvar::strandEquivalence(store(), {store(), store().separator});
                break;
            default:
                throw quenvar::Exception("No command " + std::to_string(command));
        }
    } catch (...) {
        noteEscapedError(std::current_exception());
    }
    return static_cast<int>(gJournal.size());
}

EMSCRIPTEN_KEEPALIVE int quenvar_entry_kind(int index) {
    return static_cast<int>(gJournal.at(static_cast<std::size_t>(index)).kind);
}

EMSCRIPTEN_KEEPALIVE int quenvar_entry_field(int index) {
    return gJournal.at(static_cast<std::size_t>(index)).field;
}

EMSCRIPTEN_KEEPALIVE const char* quenvar_entry_text(int index) {
    return gJournal.at(static_cast<std::size_t>(index)).text.c_str();
}

// The text of the error box for a message: a period closes it where the desktop closes it.
EMSCRIPTEN_KEEPALIVE const char* quenvar_error_box_text(const char* message) {
    return result(quenvar::app::errorBoxText(message));
}

// The caption of the error box.
EMSCRIPTEN_KEEPALIVE const char* quenvar_application_title() {
    return result(quenvar::app::applicationTitle(kProgramFile));
}

// The caption of the domain-error box: the program's file name.
EMSCRIPTEN_KEEPALIVE const char* quenvar_program_file() {
    return result(std::string(kProgramFile));
}
}
