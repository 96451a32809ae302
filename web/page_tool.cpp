// Build tool of the web edition: turns the form description into the page.
//
//   web_page_tool FORM.ui ENGLISH.ts TEMPLATE.html FACES.js OUT.html [FAMILY|WEIGHT|FILE]...
//       writes the page, with the English texts of the translation source ENGLISH.ts beside the
//       form's own, and the faces (WOFF2 files) in it, which the script FACES.js, written into the
//       page too, makes the document's faces;
//   web_page_tool --controls FORM.ui OUT.json
//       writes the form's controls as JSON, for the browser tests to hold the page against the
//       form as this tool reads it;
//   web_page_tool --one-file PAGE.html OUT.html [--carry NAME=FILE]... NAME=FILE...
//       writes the page that is one file: PAGE.html with every file that it refers to (by NAME,
//       as it refers to it) taken from FILE into the page itself, and each file that its scripts
//       read (--carry) in a data block of its own.
//
// Every control of the form becomes an element whose id is its control name, at its place, with
// its size, text, font, colour, read-only flag and tab order as the form description gives them,
// so that nothing of the window is written down a second time. Panels hold their children, whose
// places are relative to the panel, as in the form. The faces the form names are mapped to the
// same faces as in the desktop program (form_faces.h), with the Chinese subsets of the build in the
// page (the FAMILY|WEIGHT|FILE arguments): each in a data block, <script type="font/woff2"
// data-family data-weight>, as base64, which the faces' script that follows the blocks, allowed
// by its hash in the Content-Security-Policy, makes the document's faces from their bytes before
// the form is parsed. The form's first layout then draws it in them: faces named by addresses in
// the style load only once a layout asks for them, or as preloads arrive, and the form was laid
// out in other faces first. The colours the form leaves to the platform are the desktop
// program's (form_palette.h).
//
// The form's Chinese texts are the page's. A label, a heading or a button whose text the
// translation source translates (in the form's own context, as the desktop program reads it)
// carries its English text in data-en, and the page shows that on request.
//
// The template holds what is not the form: the error box, the checks panel, the file buttons, the
// scripts and the rules that every page has. Its placeholders @TITLE@, @SCRIPT_HASHES@ (in its
// policy's script-src), @STYLE@, @FACES@ and @FORM@ are filled in here. Its own texts are the
// panel's (quenvar/panel_texts.h), each written in English and marked: data-en on an element
// whose text it is, data-en-NAME after its attribute NAME. They too become the Chinese of the
// checks' catalogue, with the English in the marker.
#include <QByteArray>
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "form_description.h"
#include "form_faces.h"
#include "form_palette.h"
#include "form_translation.h"
#include "quenvar/check_texts.h"
#include "quenvar/fields.h"
#include "quenvar/panel_texts.h"

namespace {

using quenvar::form::FormColour;
using quenvar::form::FormControl;
using quenvar::form::FormDescription;
using quenvar::form::FormFont;

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// What assistive technology reads beside a control's name: a field's unit, from the field table.
QString descriptionOf(const FormControl& control) {
    if (control.className != u"QLineEdit") return {};
    const QByteArray name = control.name.toUtf8();
    const std::optional<quenvar::Field> field =
        quenvar::fieldNamed(std::string_view(name.constData(), std::size_t(name.size())));
    if (!field) return {};
    const std::string_view unit = quenvar::infoOf(*field).unit;
    return QString::fromUtf8(unit.data(), qsizetype(unit.size()));
}

QString escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += u"&amp;";
                break;
            case '<':
                out += u"&lt;";
                break;
            case '>':
                out += u"&gt;";
                break;
            case '"':
                out += u"&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString cssString(const QString& text) {
    QString out = u"\""_qs;
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') out += u'\\';
        out += c;
    }
    return out + u'"';
}

QString css(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

QString css(const FormColour& colour) {
    return css(QColor(colour.red, colour.green, colour.blue));
}

// A face of the form with the faces that stand in for it, as the desktop program maps it, and
// the browser's generic face last.
QString fontStack(const QString& family) {
    QStringList faces{cssString(family)};
    const QStringList substitutes = family == quenvar::form::kHeadingFace
                                        ? quenvar::form::kHeadingFaces
                                        : quenvar::form::kFormFaces;
    for (const QString& face : substitutes)
        faces << cssString(face);
    faces << (family == quenvar::form::kHeadingFace ? u"serif"_qs : u"sans-serif"_qs);
    return faces.join(u',');
}

// The pixel size of a point size at the 96 pixels per inch for which the form was laid out, by the
// desktop program's rule (ui/form_fonts.h): 8 pt is 11 px, 12 pt 16 px, 22 pt 29 px.
int pixelSize(int pointSize) {
    return static_cast<int>(std::lround(pointSize * 96.0 / 72.0));
}

FormFont resolved(const FormFont& own, const FormFont& inherited) {
    FormFont font = inherited;
    if (!own.family.isEmpty()) font.family = own.family;
    if (own.pointSize > 0) font.pointSize = own.pointSize;
    if (own.bold >= 0) font.bold = own.bold;
    return font;
}

class PageWriter {
  public:
    PageWriter(const FormDescription& form, const QPalette& palette,
               const QMap<QString, QString>& english)
        : form_(form), palette_(palette), english_(english) {
        for (qsizetype i = 0; i < form.tabOrder().size(); ++i)
            tabIndex_[form.tabOrder()[i]] = static_cast<int>(i) + 1;
    }

    void write() {
        const FormControl& top = form_.form();
        FormFont font = top.font;
        if (font.bold < 0) font.bold = 0;
        // The form's font is the page's, so that the error box takes it too, as the desktop
        // program's boxes take the form's face.
        style_ += u"body{color:"_qs + css(palette_.color(QPalette::WindowText)) + u";"_qs +
                  fontRule(font) + u"}\n#"_qs + top.name + u"{width:"_qs +
                  QString::number(top.geometry.width()) + u"px;height:"_qs +
                  QString::number(top.geometry.height()) + u"px;background:"_qs +
                  css(palette_.color(QPalette::Window)) + u"}\n"_qs;
        markup_ += u"<div id=\""_qs + escaped(top.name) + u"\" class=\"form\">\n"_qs;
        for (const FormControl& child : top.children)
            writeControl(child, font, 1);
        markup_ += u"</div>\n"_qs;
        for (const QString& name : form_.tabOrder()) {
            if (!written_.contains(name)) fail("the tab order names " + name + ", no control");
        }
        // A translation of no text of the form is one that the form has left behind.
        for (auto it = english_.begin(); it != english_.end(); ++it) {
            if (!translated_.contains(it.key()))
                fail("the translation of \"" + it.key() + "\" is of no text of the form");
        }
    }

    QString style() const { return style_; }
    QString markup() const { return markup_; }

  private:
    // The data-en attribute of an element that shows a text the translations translate.
    QString englishOf(const QString& text) {
        const auto translation = english_.constFind(text);
        if (translation == english_.constEnd()) return {};
        translated_.insert(text);
        return u" data-en=\""_qs + escaped(*translation) + u"\""_qs;
    }

    QString fontRule(const FormFont& font) const {
        return u"font:"_qs + (font.bold > 0 ? u"bold "_qs : QString()) +
               QString::number(pixelSize(font.pointSize)) + u"px "_qs + fontStack(font.family) +
               u";"_qs;
    }

    void writeControl(const FormControl& widget, const FormFont& inherited, int depth) {
        if (widget.name.isEmpty()) fail("a control of class " + widget.className + " has no name");
        written_.insert(widget.name, true);
        const FormFont font = resolved(widget.font, inherited);
        const QRect& place = widget.geometry;
        QString rule = u"#"_qs + widget.name + u"{left:"_qs + QString::number(place.x()) +
                       u"px;top:"_qs + QString::number(place.y()) + u"px;height:"_qs +
                       QString::number(place.height()) + u"px;"_qs;
        // Labels size themselves to their text, trailing blanks included, and are never smaller
        // than the form makes them.
        rule += (widget.className == u"QLabel" ? u"min-width:"_qs : u"width:"_qs) +
                QString::number(place.width()) + u"px;"_qs;
        if (widget.font.setsAnything()) rule += fontRule(font);
        if (widget.colours.contains(u"Base"_qs))
            rule += u"background:"_qs + css(widget.colours[u"Base"_qs]) + u";"_qs;
        if (widget.colours.contains(u"ButtonText"_qs))
            rule += u"color:"_qs + css(widget.colours[u"ButtonText"_qs]) + u";"_qs;
        if (widget.className == u"QLabel")
            rule += u"line-height:"_qs + QString::number(place.height()) + u"px;"_qs;
        style_ += rule + u"}\n"_qs;

        const QString indent(depth, u' ');
        QString attributes = u" id=\""_qs + escaped(widget.name) + u"\""_qs;
        if (tabIndex_.contains(widget.name))
            attributes += u" tabindex=\""_qs + QString::number(tabIndex_[widget.name]) + u"\""_qs;
        if (!widget.accessibleName.isEmpty())
            attributes += u" aria-label=\""_qs + escaped(widget.accessibleName) + u"\""_qs;
        else if (const FormControl* label = form_.labelOf(widget.name))
            attributes += u" aria-labelledby=\""_qs + escaped(label->name) + u"\""_qs;
        if (const QString description = descriptionOf(widget); !description.isEmpty())
            attributes += u" aria-description=\""_qs + escaped(description) + u"\""_qs;

        if (widget.className == u"QLineEdit") {
            markup_ += indent + u"<input type=\"text\" class=\"field\""_qs + attributes +
                       u" value=\""_qs + escaped(widget.text) + u"\""_qs;
            // A limit that the form sets; the form's largest number means none.
            if (widget.maxLength >= 0 && widget.maxLength < 2147483647)
                markup_ += u" maxlength=\""_qs + QString::number(widget.maxLength) + u"\""_qs;
            if (widget.readOnly) markup_ += u" readonly"_qs;
            markup_ += u" spellcheck=\"false\" autocomplete=\"off\">\n"_qs;
        } else if (widget.className == u"QPushButton") {
            markup_ += indent + u"<button type=\"button\" class=\"button\""_qs + attributes +
                       englishOf(widget.text) + u">"_qs + escaped(widget.text) + u"</button>\n"_qs;
        } else if (widget.className == u"QLabel") {
            markup_ += indent + u"<span class=\"label\""_qs + attributes + englishOf(widget.text) +
                       u">"_qs + escaped(widget.text) + u"</span>\n"_qs;
        } else if (widget.className == u"TPanel") {
            markup_ += indent + u"<div class=\"panel\" role=\"group\""_qs + attributes +
                       u"><span class=\"caption\""_qs + englishOf(widget.text) + u">"_qs +
                       escaped(widget.text) + u"</span>\n"_qs;
            for (const FormControl& child : widget.children)
                writeControl(child, font, depth + 1);
            markup_ += indent + u"</div>\n"_qs;
            return;
        } else {
            fail("no element for the control class " + widget.className);
        }
        if (!widget.children.empty()) fail(widget.name + " holds controls but is no panel");
    }

    const FormDescription& form_;
    const QPalette& palette_;
    const QMap<QString, QString>& english_;
    QSet<QString> translated_;
    QMap<QString, int> tabIndex_;
    QMap<QString, bool> written_;
    QString style_;
    QString markup_;
};

// The page's own rules in the desktop program's colours: bevels, fields and buttons.
QString paletteStyle(const QPalette& palette) {
    const auto c = [&](QPalette::ColorRole role) { return css(palette.color(role)); };
    return u":root{--window:"_qs + c(QPalette::Window) + u";--window-text:"_qs +
           c(QPalette::WindowText) + u";--base:"_qs + c(QPalette::Base) + u";--text:"_qs +
           c(QPalette::Text) + u";--button:"_qs + c(QPalette::Button) + u";--button-text:"_qs +
           c(QPalette::ButtonText) + u";--light:"_qs + c(QPalette::Light) + u";--mid:"_qs +
           c(QPalette::Mid) + u";--dark:"_qs + c(QPalette::Dark) + u";--shadow:"_qs +
           c(QPalette::Shadow) + u";--highlight:"_qs + c(QPalette::Highlight) +
           u";--highlighted-text:"_qs + c(QPalette::HighlightedText) + u"}\n"_qs;
}

QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + path);
    return QString::fromUtf8(file.readAll());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + path);
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("cannot write " + path);
    if (file.write(bytes) != bytes.size()) fail("cannot write " + path);
}

// The template's texts in Chinese, each with its English in its marker: <h2 data-en>Design
// checks</h2> becomes <h2 data-en="Design checks">设计校核</h2>, and aria-label="Design file"
// data-en-aria-label becomes aria-label="设计文件" data-en-aria-label="Design file". A marked text
// that is not one of the panel's, or one of the panel's that the template lacks, is a mistake.
QString withChineseTexts(const QString& page) {
    QSet<QString> written;
    const auto chinese = [&](const QString& english) {
        const QByteArray bytes = english.toUtf8();
        const std::string_view key(bytes.constData(), std::size_t(bytes.size()));
        const auto& texts = quenvar::panel::kPageTexts;
        if (std::find(texts.begin(), texts.end(), key) == texts.end())
            fail("the template marks \"" + english + "\", which is none of the panel's texts");
        if (!quenvar::hasChinese(key)) fail("the catalogue has no Chinese for \"" + english + "\"");
        written.insert(english);
        const std::string_view text = quenvar::translated(key, quenvar::Language::chinese);
        return escaped(QString::fromUtf8(text.data(), qsizetype(text.size())));
    };
    static const QRegularExpression marked(
        uR"re( data-en>([^<&]*)<| ([a-z-]+)="([^"&]*)" data-en-\2(?=[ >]))re"_qs);
    QString out;
    qsizetype from = 0;
    for (auto it = marked.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += page.mid(from, match.capturedStart() - from);
        if (match.hasCaptured(1)) {
            out += u" data-en=\""_qs + match.captured(1) + u"\">"_qs + chinese(match.captured(1)) +
                   u'<';
        } else {
            out += u' ' + match.captured(2) + u"=\""_qs + chinese(match.captured(3)) +
                   u"\" data-en-"_qs + match.captured(2) + u"=\""_qs + match.captured(3) + u'"';
        }
        from = match.capturedEnd();
    }
    for (const std::string_view text : quenvar::panel::kPageTexts) {
        const QString english = QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (!written.contains(english))
            fail("the template lacks the panel's text \"" + english + "\"");
    }
    return out + page.mid(from);
}

// A script as it stands inline in a page, and the source of the page's policy that allows it.
struct InlineScript {
    QString element;  // <script>TEXT</script>
    QString hash;     // 'sha256-...'
};

// A script whose text would end the element early, or turn the parser's state before its end,
// cannot stand inline as it is. The browser reads every line break in a page as a line feed, and
// hashes what it read: the UTF-8 bytes of the text between the tags.
InlineScript inlineScript(const QString& name, const QByteArray& bytes) {
    static const QRegularExpression unsafe(u"</script|<!--"_qs,
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = QString::fromUtf8(bytes);
    text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    if (text.contains(unsafe)) fail(name + " cannot stand inline in a page");
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return {u"<script>"_qs + text + u"</script>"_qs,
            u"'sha256-"_qs + QString::fromLatin1(digest.toBase64()) + u"'"_qs};
}

// The faces in data blocks, FAMILY|WEIGHT|FILE each, and the script that makes them the
// document's faces after them.
QString faceBlocks(const QStringList& faces, const InlineScript& facesScript) {
    QString blocks;
    for (const QString& face : faces) {
        const QStringList parts = face.split(u'|');
        if (parts.size() != 3) fail("a face is FAMILY|WEIGHT|FILE, not " + face);
        if (!parts[2].endsWith(u".woff2"_qs)) fail(parts[2] + " is no WOFF2 face");
        blocks += u"<script type=\"font/woff2\" data-family=\""_qs + escaped(parts[0]) +
                  u"\" data-weight=\""_qs + escaped(parts[1]) + u"\">"_qs +
                  QString::fromLatin1(readBytes(parts[2]).toBase64()) + u"</script>\n"_qs;
    }
    return blocks + facesScript.element + u"\n"_qs;
}

void makePage(const QString& formPath, const QString& englishPath, const QString& templatePath,
              const QString& facesScriptPath, const QString& outPath, const QStringList& faces) {
    const FormDescription form = FormDescription::read(formPath);
    const QMap<QString, QString> english =
        quenvar::form::FormTranslation::read(englishPath).texts(form.form().name);
    const QPalette palette = quenvar::form::formPalette();

    QString style = paletteStyle(palette);
    PageWriter writer(form, palette, english);
    writer.write();
    style += writer.style();

    const InlineScript facesScript = inlineScript(facesScriptPath, readBytes(facesScriptPath));
    QString page = withChineseTexts(readAll(templatePath));
    for (const char* placeholder : {"@TITLE@", "@SCRIPT_HASHES@", "@STYLE@", "@FACES@", "@FORM@"}) {
        if (!page.contains(QLatin1String(placeholder)))
            fail(u"the template has no "_qs + QLatin1String(placeholder));
    }
    page.replace(u"@TITLE@"_qs, escaped(form.caption()));
    page.replace(u"@SCRIPT_HASHES@"_qs, facesScript.hash);
    page.replace(u"@STYLE@"_qs, style);
    page.replace(u"@FACES@"_qs, faceBlocks(faces, facesScript));
    page.replace(u"@FORM@"_qs, writer.markup());
    writeAll(outPath, page.toUtf8());
}

// ---- the page that is one file --------------------------------------------------------------
//
// A page opened from disk, sent by mail or carried on a stick has no folder beside it that it may
// fetch from: a browser refuses file:// pages their WebAssembly, and a mail has no folder at all.
// So the hosted page becomes one file here, from the same page and the same scripts: each script
// it loads is written into it, allowed by its SHA-256 in the Content-Security-Policy as no other
// inline script is, and each picture becomes a data: address (the faces are in the page already).
// A file that a script reads (the core's WebAssembly) stands in a data block, <script
// type="application/wasm" data-name="quenvar.wasm" data-encoding="deflate">, before the scripts,
// compressed in zlib's format and as base64: the browser neither runs nor compiles it as a
// script, and the page's script inflates it (DecompressionStream) and hands its bytes to the
// module. The first frame does not need it, and compressed, the parser gets through it sooner: it
// is two thirds of the page as base64, and 40 % of that compressed. What only a hosted page can
// use goes: the manifest (a file cannot be installed).

struct Inlined {
    QByteArray bytes;
    QString type;  // the media type of a data: address
};

class OneFilePage {
  public:
    OneFilePage(QString page, QMap<QString, QString> files, QMap<QString, QString> carried)
        : page_(std::move(page)), files_(std::move(files)), carried_(std::move(carried)) {}

    QString make() {
        dropLinks(u"manifest"_qs);
        inlineAddresses();
        // Whatever the page still refers to, beside the scripts that come next, would be fetched,
        // and from disk it cannot be.
        static const QRegularExpression reference(
            uR"re((?<!<script )(?:src|href)=(?!"data:)[^ >]*|url\((?!"data:)[^)]*)re"_qs);
        if (const auto left = reference.match(page_); left.hasMatch())
            fail("the page still refers to " + left.captured(0));
        carryFiles();
        inlineScripts();
        restrictPolicy();
        return page_;
    }

  private:
    Inlined read(const QString& name) const { return read(name, files_); }
    static Inlined read(const QString& name, const QMap<QString, QString>& files) {
        if (!files.contains(name))
            fail("no file is given for " + name + ", which the page refers to");
        QFile file(files[name]);
        if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + files[name]);
        static const QMap<QString, QString> types{{u"js"_qs, u"text/javascript"_qs},
                                                  {u"woff2"_qs, u"font/woff2"_qs},
                                                  {u"svg"_qs, u"image/svg+xml"_qs},
                                                  {u"png"_qs, u"image/png"_qs},
                                                  {u"wasm"_qs, u"application/wasm"_qs}};
        const QString extension = name.section(u'.', -1);
        if (!types.contains(extension)) fail("no media type for " + name);
        return {file.readAll(), types[extension]};
    }

    void dropLinks(const QString& relation) {
        page_.remove(QRegularExpression(u"<link rel=\""_qs + relation + u"\"[^>]*>\n?"_qs));
    }

    // Each <script src="NAME"></script> becomes the script itself, <script src="NAME" defer>
    // too: an inline script runs where it stands, and the page's scripts stand after the form.
    void inlineScripts() {
        static const QRegularExpression element(
            uR"re(<script src="([^"]+)"(?: defer)?></script>)re"_qs);
        QString out;
        qsizetype from = 0;
        for (auto it = element.globalMatch(page_); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const InlineScript script =
                inlineScript(match.captured(1), read(match.captured(1)).bytes);
            hashes_ << script.hash;
            out += page_.mid(from, match.capturedStart() - from) + script.element;
            from = match.capturedEnd();
        }
        page_ = out + page_.mid(from);
        if (hashes_.isEmpty()) fail("the page loads no script");
    }

    // The files that scripts read, each in a data block before the first script that the page
    // loads, compressed.
    void carryFiles() {
        QString blocks;
        for (auto it = carried_.cbegin(); it != carried_.cend(); ++it) {
            const Inlined file = read(it.key(), carried_);
            blocks += u"<script type=\""_qs + file.type + u"\" data-name=\""_qs +
                      escaped(it.key()) + u"\" data-encoding=\"deflate\">"_qs +
                      QString::fromLatin1(zlibCompressed(file.bytes).toBase64()) +
                      u"</script>\n"_qs;
        }
        const qsizetype first = page_.indexOf(u"<script src="_qs);
        if (first < 0) fail("the page loads no script");
        page_.insert(first, blocks);
    }

    // Bytes in zlib's format (RFC 1950) at its best compression, as DecompressionStream's
    // "deflate" reads them: qCompress's, without the length that Qt writes before them.
    static QByteArray zlibCompressed(const QByteArray& bytes) {
        constexpr qsizetype kQtLengthPrefix = 4;
        constexpr int kBestCompression = 9;
        return qCompress(bytes, kBestCompression).mid(kQtLengthPrefix);
    }

    // Pictures (href="NAME"), and any address of the style (url("NAME")), as data: addresses.
    void inlineAddresses() {
        static const QRegularExpression address(uR"re((url\(|href=)"([^"]+)")re"_qs);
        QString out;
        qsizetype from = 0;
        for (auto it = address.globalMatch(page_); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.captured(2).startsWith(u"data:"_qs)) continue;
            const Inlined file = read(match.captured(2));
            dataTypes_.insert(file.type.section(u'/', 0, 0));
            out += page_.mid(from, match.capturedStart() - from) + match.captured(1) +
                   u"\"data:"_qs + file.type + u";base64,"_qs +
                   QString::fromLatin1(file.bytes.toBase64()) + u"\""_qs;
            from = match.capturedEnd();
        }
        page_ = out + page_.mid(from);
    }

    // The policy of the hosted page, narrowed to a page that loads nothing: 'self' goes from
    // every directive (a directive left empty allows nothing), its scripts are allowed by their
    // hashes, its pictures as data: addresses (its faces come from data blocks, through the faces'
    // script: no font is loaded from an address).
    void restrictPolicy() {
        static const QRegularExpression meta(
            uR"re(<meta http-equiv="Content-Security-Policy" content="([^"]*)">)re"_qs);
        const QRegularExpressionMatch match = meta.match(page_);
        if (!match.hasMatch()) fail("the page has no Content-Security-Policy");
        QStringList directives;
        bool scripts = false;
        for (const QString& directive : match.captured(1).split(u';', Qt::SkipEmptyParts)) {
            QStringList words = directive.split(u' ', Qt::SkipEmptyParts);
            if (words.isEmpty()) continue;
            const QString name = words.takeFirst();
            words.removeAll(u"'self'"_qs);
            if (words.contains(u"'unsafe-inline'"_qs) && name == u"script-src")
                fail("the page allows every inline script");
            if (name == u"script-src") {
                words = hashes_ + words;
                scripts = true;
            }
            if (name == u"font-src" || name == u"img-src")
                fail("the page names " + name + " itself");
            if (words.isEmpty()) words << u"'none'"_qs;
            directives << name + u' ' + words.join(u' ');
        }
        if (!scripts) fail("the page's policy has no script-src");
        if (dataTypes_.contains(u"font"_qs)) directives << u"font-src data:"_qs;
        if (dataTypes_.contains(u"image"_qs)) directives << u"img-src data:"_qs;
        page_.replace(match.capturedStart(1), match.capturedLength(1), directives.join(u"; "_qs));
    }

    QString page_;
    QMap<QString, QString> files_;
    QMap<QString, QString> carried_;
    QStringList hashes_;
    QSet<QString> dataTypes_;
};

void makeOneFilePage(const QString& pagePath, const QString& outPath,
                     const QStringList& arguments) {
    QMap<QString, QString> named;
    QMap<QString, QString> carried;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const bool carry = arguments[i] == u"--carry";
        if (carry && ++i == arguments.size()) fail("--carry names no file");
        const QString& file = arguments[i];
        const qsizetype equals = file.indexOf(u'=');
        if (equals <= 0) fail("a file is NAME=FILE, not " + file);
        (carry ? carried : named).insert(file.left(equals), file.mid(equals + 1));
    }
    writeAll(outPath, OneFilePage(readAll(pagePath), named, carried).make().toUtf8());
}

// A control with the controls that it holds: its class, name, place relative to its holder, size
// and read-only flag.
QJsonObject controlJson(const FormControl& control) {
    QJsonArray children;
    for (const FormControl& child : control.children)
        children.append(controlJson(child));
    const QRect& place = control.geometry;
    return QJsonObject{{u"class"_qs, control.className},
                       {u"name"_qs, control.name},
                       {u"x"_qs, place.x()},
                       {u"y"_qs, place.y()},
                       {u"width"_qs, place.width()},
                       {u"height"_qs, place.height()},
                       {u"readOnly"_qs, control.readOnly},
                       {u"children"_qs, children}};
}

void writeControls(const QString& formPath, const QString& outPath) {
    const FormDescription form = FormDescription::read(formPath);
    writeAll(outPath, QJsonDocument(controlJson(form.form())).toJson());
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        if (argc == 4 && std::strcmp(argv[1], "--controls") == 0) {
            writeControls(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
            return 0;
        }
        if (argc >= 4 && std::strcmp(argv[1], "--one-file") == 0) {
            QStringList files;
            for (int i = 4; i < argc; ++i)
                files << QString::fromLocal8Bit(argv[i]);
            makeOneFilePage(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            files);
            return 0;
        }
        if (argc >= 6 && argv[1][0] != '-') {
            QStringList faces;
            for (int i = 6; i < argc; ++i)
                faces << QString::fromUtf8(argv[i]);
            makePage(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                     QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                     QString::fromLocal8Bit(argv[5]), faces);
            return 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "web_page_tool: %s\n", error.what());
        return 1;
    }
    std::fputs(
        "usage: web_page_tool FORM.ui ENGLISH.ts TEMPLATE.html FACES.js OUT.html "
        "[FAMILY|WEIGHT|FILE]...\n"
        "       web_page_tool --controls FORM.ui OUT.json\n"
        "       web_page_tool --one-file PAGE.html OUT.html [--carry NAME=FILE]... NAME=FILE...\n",
        stderr);
    return 2;
}
