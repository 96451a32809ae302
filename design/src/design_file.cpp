#include "quenvar/design_file.h"

#include <array>
#include <optional>

#include "quenvar/escaped_text.h"
#include "quenvar/fields.h"
#include "quenvar/json.h"

namespace quenvar {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string hexByte(unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    return {kHex[byte >> 4], kHex[byte & 0xF]};
}

void appendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A character of a number or of true, false and null, in ASCII whatever the locale.
bool isWordCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '+' || c == '.';
}

// The member that --json --checks writes beside the fields.
constexpr std::string_view kChecksMember = "checks";

// Thrown inside the parser only, and turned into a DesignParse at its edge.
struct Malformed {
    std::string what;
};

class Parser {
  public:
    explicit Parser(std::string_view json) : json_(json) {}

    std::vector<DesignText> parse();
    std::uint64_t line() const { return line_; }
    std::vector<DesignParameter>& parameters() { return parameters_; }
    HeaderTexts& header() { return header_; }

  private:
    bool atEnd() const { return next_ == json_.size(); }
    char peek() const { return json_[next_]; }
    void skipWhitespace();
    void expect(char c, std::string_view what);
    std::string readString();
    std::string readText(const std::string& name);
    std::string readNumber(const std::string& name);
    void readEscape(std::string& text);
    char32_t readHexQuad();
    std::string_view describeValue() const;
    void readMember(const std::string& name, std::uint64_t nameLine);
    bool endOfObject(const std::string& after);
    void skipValue();

    std::string_view json_;
    std::size_t next_ = 0;
    std::uint64_t line_ = 1;
    std::vector<DesignParameter> parameters_;
    std::array<std::uint64_t, kParameterCount> parameterOnLine_{};  // 0: not named
    HeaderTexts header_;
    std::array<std::uint64_t, kHeaderItemNames.size()> headerOnLine_{};  // 0: not named
};

void Parser::skipWhitespace() {
    while (!atEnd()) {
        const char c = peek();
        if (c == '\n') {
            ++line_;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            return;
        }
        ++next_;
    }
}

void Parser::expect(char c, std::string_view what) {
    skipWhitespace();
    if (atEnd()) throw Malformed{"the file ends before the object's closing '}'"};
    if (peek() != c) throw Malformed{std::string(what)};
    ++next_;
}

char32_t Parser::readHexQuad() {
    char32_t code = 0;
    for (int i = 0; i < 4; ++i, ++next_) {
        if (atEnd()) throw Malformed{"\\u needs four hexadecimal digits"};
        const char c = peek();
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            throw Malformed{"\\u needs four hexadecimal digits"};
        }
        code = code * 16 + static_cast<char32_t>(digit);
    }
    return code;
}

// After the backslash.
void Parser::readEscape(std::string& text) {
    if (atEnd()) throw Malformed{"the file ends inside a string"};
    const char c = json_[next_++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            text += c;
            return;
        case 'b':
            text += '\b';
            return;
        case 'f':
            text += '\f';
            return;
        case 'n':
            text += '\n';
            return;
        case 'r':
            text += '\r';
            return;
        case 't':
            text += '\t';
            return;
        case 'u':
            break;
        default:
            throw Malformed{"unknown escape " + quotedText("\\" + std::string(1, c))};
    }
    const char32_t code = readHexQuad();
    const std::string shown = "\\u" + hexByte(static_cast<unsigned char>(code >> 8)) +
                              hexByte(static_cast<unsigned char>(code & 0xFF));
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (json_.substr(next_, 2) == "\\u") {
            const std::size_t second = next_;
            next_ += 2;
            const char32_t low = readHexQuad();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(text, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                return;
            }
            next_ = second;
        }
        throw Malformed{shown + " is not followed by the second half of its surrogate pair"};
    }
    if (code >= 0xDC80 && code <= 0xDCFF) {
        text += static_cast<char>(code - 0xDC00);  // a byte that is not part of valid UTF-8
        return;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        throw Malformed{shown + " stands for no character and no byte"};
    }
    appendUtf8(text, code);
}

// At the opening quote.
std::string Parser::readString() {
    ++next_;
    std::string text;
    for (;;) {
        if (atEnd()) throw Malformed{"the file ends inside a string"};
        const auto byte = static_cast<unsigned char>(peek());
        if (byte == '"') {
            ++next_;
            return text;
        }
        if (byte == '\\') {
            ++next_;
            readEscape(text);
            continue;
        }
        if (byte < 0x20) {
            throw Malformed{"control character U+00" + hexByte(byte) +
                            " inside a string; write it as \\u00" + hexByte(byte)};
        }
        const std::size_t length = utf8SequenceLength(json_.substr(next_));
        if (length == 0) {
            throw Malformed{"byte 0x" + hexByte(byte) +
                            " is not part of valid UTF-8; write it as \\udc" + hexByte(byte)};
        }
        text.append(json_.substr(next_, length));
        next_ += length;
    }
}

// At a member's value: a string, or a number taken as the text it is written in, so that
// {"Io": 0.25} sets what {"Io": "0.25"} sets. Any other value is refused with the member's name.
std::string Parser::readText(const std::string& name) {
    if (peek() == '"') return readString();
    if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return readNumber(name);
    throw Malformed{"the text of " + quotedText(name) + " is " + std::string(describeValue()) +
                    ", not a string in double quotes or a number"};
}

// At the first character of a number: its text exactly as written, which must be a JSON number
// (RFC 8259, section 6): an optional minus, an integer part without leading zeros, an optional
// fraction and an optional exponent.
std::string Parser::readNumber(const std::string& name) {
    const std::size_t start = next_;
    while (!atEnd() && isWordCharacter(peek()))
        ++next_;
    const std::string_view text = json_.substr(start, next_ - start);
    std::size_t at = 0;
    const auto digits = [&text, &at] {
        const std::size_t first = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - first;
    };
    if (at < text.size() && text[at] == '-') ++at;
    bool sound = at < text.size() && text[at] == '0' ? (++at, true) : digits() > 0;
    if (sound && at < text.size() && text[at] == '.') {
        ++at;
        sound = digits() > 0;
    }
    if (sound && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        sound = digits() > 0;
    }
    if (!sound || at != text.size()) {
        throw Malformed{"the text of " + quotedText(name) + ", " + quotedText(text) +
                        ", is no JSON number; write a text in double quotes"};
    }
    return std::string(text);
}

// What stands where a string was expected, for the message.
std::string_view Parser::describeValue() const {
    switch (peek()) {
        case '{':
            return "an object";
        case '[':
            return "an array";
        case 't':
        case 'f':
            return "true or false";
        case 'n':
            return "null";
        default:
            return (peek() == '-' || (peek() >= '0' && peek() <= '9')) ? "a number"
                                                                       : "no JSON value";
    }
}

// After a member's value: true past the object's closing '}', false past the ',' before the
// next member.
bool Parser::endOfObject(const std::string& after) {
    if (atEnd()) throw Malformed{"the file ends before the object's closing '}'"};
    if (peek() == '}') {
        ++next_;
        return true;
    }
    if (peek() != ',') throw Malformed{"expected ',' or '}' after " + after};
    ++next_;
    return false;
}

// A member that names no field: a parameter of the design checks, an item of the report's
// header, or the "checks" that --json --checks writes, whose value is skipped. Leaves the parser
// after the value.
void Parser::readMember(const std::string& name, std::uint64_t nameLine) {
    const std::optional<Parameter> parameter = parameterNamed(name);
    const std::optional<HeaderItem> headerItem = headerItemNamed(name);
    if (!parameter && !headerItem && name != kChecksMember)
        throw Malformed{"unknown field " + quotedText(name)};
    expect(':', "expected ':' after the name " + quotedText(name));
    skipWhitespace();
    if (atEnd()) throw Malformed{"the file ends before the object's closing '}'"};
    if (!parameter && !headerItem) {
        skipValue();
        return;
    }
    std::uint64_t& firstNamed =
        parameter ? parameterOnLine_[indexOf(*parameter)] : headerOnLine_[indexOf(*headerItem)];
    if (firstNamed != 0) {
        throw Malformed{quotedText(name) + " is named twice, first on line " +
                        std::to_string(firstNamed)};
    }
    firstNamed = nameLine;
    std::string text = readText(name);
    if (parameter) {
        parameters_.push_back({*parameter, std::move(text)});
    } else {
        header_[indexOf(*headerItem)] = std::move(text);
    }
    skipWhitespace();
}

// Skips one JSON value of any shape, nested as deep as it likes, without a stack of calls. It
// checks that brackets pair up and strings are well formed, and stops before the ',' or '}' that
// ends the member.
void Parser::skipValue() {
    std::string closers;  // the brackets still open, innermost last
    bool skipped = false;
    for (;;) {
        skipWhitespace();
        if (atEnd()) throw Malformed{"the file ends before the object's closing '}'"};
        const char c = peek();
        if ((c == ',' || c == '}') && closers.empty()) {
            if (!skipped) throw Malformed{"expected a value after ':'"};
            return;
        }
        skipped = true;
        if (c == '"') {
            readString();
        } else if (c == '{' || c == '[') {
            closers.push_back(c == '{' ? '}' : ']');
            ++next_;
        } else if (c == '}' || c == ']') {
            if (closers.empty() || closers.back() != c)
                throw Malformed{"'" + std::string(1, c) + "' closes no bracket of the value"};
            closers.pop_back();
            ++next_;
        } else if (c == ',' || c == ':') {
            ++next_;
        } else if (isWordCharacter(c)) {
            while (!atEnd() && isWordCharacter(peek()))
                ++next_;
        } else {
            throw Malformed{"unexpected " + quotedText(std::string(1, c)) + " in a value"};
        }
    }
}

std::vector<DesignText> Parser::parse() {
    if (json_.starts_with(kByteOrderMark)) next_ = kByteOrderMark.size();
    skipWhitespace();
    if (atEnd()) throw Malformed{"the file is empty; a design file holds one JSON object"};
    if (peek() != '{')
        throw Malformed{"a design file holds one JSON object, which starts with '{'"};
    ++next_;

    std::vector<DesignText> texts;
    std::array<std::uint64_t, kFields.size()> namedOnLine{};     // 0: not named
    std::optional<std::pair<Field, std::uint64_t>> firstResult;  // field and line
    skipWhitespace();
    if (!atEnd() && peek() == '}') {
        ++next_;
    } else {
        for (;;) {
            skipWhitespace();
            if (atEnd()) throw Malformed{"the file ends before the object's closing '}'"};
            if (peek() != '"') throw Malformed{"expected a field name in double quotes"};
            const std::uint64_t nameLine = line_;
            const std::string name = readString();
            const std::optional<Field> field = fieldNamed(name);
            if (!field) {
                readMember(name, nameLine);
                if (endOfObject("the value of " + quotedText(name))) break;
                continue;
            }
            std::uint64_t& firstNamed = namedOnLine[indexOf(*field)];
            if (firstNamed != 0) {
                throw Malformed{quotedText(name) + " is named twice, first on line " +
                                std::to_string(firstNamed)};
            }
            firstNamed = nameLine;
            if (!infoOf(*field).editable && !firstResult) firstResult.emplace(*field, nameLine);
            expect(':', "expected ':' after the field name " + quotedText(name));
            skipWhitespace();
            if (atEnd()) throw Malformed{"the file ends before the object's closing '}'"};
            texts.push_back({*field, readText(name)});
            skipWhitespace();
            if (endOfObject("the text of " + quotedText(name))) break;
        }
    }
    skipWhitespace();
    if (!atEnd()) throw Malformed{"more text after the object's closing '}'"};
    if (firstResult && texts.size() != kFields.size()) {
        line_ = firstResult->second;
        throw Malformed{quotedText(nameOf(firstResult->first)) +
                        " is a result field; a design file holds results only with all 24 "
                        "fields, as --json writes them"};
    }
    return texts;
}

}  // namespace

DesignParse parseDesign(std::string_view json) {
    Parser parser(json);
    try {
        std::vector<DesignText> texts = parser.parse();
        return {
            std::move(texts), std::move(parser.parameters()), std::move(parser.header()), {}, 0};
    } catch (Malformed& malformed) {
        return {{}, {}, {}, std::move(malformed.what), parser.line()};
    }
}

ParameterValues parameterValuesOf(const ParameterTexts& texts, char separator) {
    ParameterValues values;
    for (const ParameterInfo& parameter : kParameters) {
        const std::optional<std::string>& text = texts[indexOf(parameter.id)];
        if (text && !readParameterText(parameter.id, *text, separator, values))
            throw ParameterError(parameterProblem(parameter.id, *text));
    }
    return values;
}

std::string designFileTooLarge(std::string_view file) {
    return quotedText(file) + " is larger than " + std::to_string(kMaxDesignFileBytes >> 20) +
           " MiB, which no design file needs";
}

std::string designFileError(std::string_view file, const DesignParse& design) {
    return quotedText(file) + " line " + std::to_string(design.errorLine) + ": " + design.error;
}

}  // namespace quenvar
