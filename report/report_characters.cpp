// Build tool for the report's own Chinese subsets (report/CMakeLists.txt), which hb-subset cuts
// down to the characters that it lists:
//
//   report_characters FORM.ui TEXT.txt HEADINGS.txt
//       writes to TEXT.txt every character beyond ASCII that a report can show in its text
//       faces: those of the form's texts (its labels and caption) and those of every Chinese text
//       of the catalogue (the checks' texts and the report's own); and to HEADINGS.txt those of
//       the headings of the form's panels, the only texts of the report in the serif face. Each
//       sorted, once each.
#include <QFile>
#include <QString>
#include <exception>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "form_description.h"
#include "quenvar/check_texts.h"
#include "quenvar/fields.h"

namespace {

using Characters = std::set<char32_t>;

void add(const QString& text, Characters& shown) {
    for (const char32_t c : text.toUcs4())
        if (c > 0x7F) shown.insert(c);
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void write(const Characters& shown, const char* path) {
    QString text;
    for (const char32_t c : shown)
        text += QString::fromUcs4(&c, 1);
    QFile out(QString::fromLocal8Bit(path));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toUtf8()) < 0 ||
        !out.flush())
        throw std::runtime_error(std::string("cannot write ") + path);
}

int characters(const char* formPath, const char* textPath, const char* headingsPath) {
    using quenvar::form::FormControl;
    const quenvar::form::FormDescription form =
        quenvar::form::FormDescription::read(QString::fromLocal8Bit(formPath));
    Characters text;
    for (const QString& shown : form.texts())
        add(shown, text);
    for (const std::string_view chinese : quenvar::chineseTexts())
        add(fromUtf8(chinese), text);
    // The heading of each panel: the label whose buddy is the panel that holds a field.
    Characters headings;
    for (const quenvar::FieldInfo& field : quenvar::kFields) {
        const FormControl* panel = form.holderOf(fromUtf8(field.name));
        const FormControl* heading = panel != nullptr ? form.labelOf(panel->name) : nullptr;
        if (heading != nullptr) add(heading->text, headings);
    }
    if (headings.empty()) throw std::runtime_error(std::string(formPath) + " heads no panel");
    write(text, textPath);
    write(headings, headingsPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: report_characters FORM.ui TEXT.txt HEADINGS.txt\n";
        return 2;
    }
    try {
        return characters(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "report_characters: " << e.what() << '\n';
        return 1;
    }
}
