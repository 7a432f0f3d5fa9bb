/*
 * Inserts a short text, kSguardo, into loops of a script whose bodies hold only statements that
 * give the engine no hook. Prepara hands the program to a Reader, which cuts it into tokens, pairs
 * the brackets and settles, mostly from the token before, what a brace, a slash or a colon means
 * there. It then takes the body after a "for" or "while" header and asks Bodies whether it is
 * hookless. The places found are kept as offsets into the program as given, and the new text is
 * joined from them in one pass. A program the Reader cannot follow, or one that needs no
 * insertion, comes back unchanged.
 */
#include "qtrelated/qtscriptloops.h"

#include <QChar>
#include <QLatin1String>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace {

// Word refines Keyword, and the punct, opens and colon of a Token refine Punct. A keyword that
// follows a "." or is written with escapes is a Name.
enum class Kind : quint8 { Name, Keyword, Number, String, Regex, Punct };

// The keywords whose place tells how the text around them reads.
enum class Word : quint8 {
    None,
    For,
    While,
    Do,
    If,
    Else,
    With,
    Switch,
    Catch,
    Try,
    Finally,
    Function,
    Var,
    Const,
    Debugger,
    Return,
    Throw,
    Break,
    Continue,
    Case,
    Default,
    Value, // this, null, true, false: they end an expression
    Other, // new, delete, typeof, void, in, instanceof: an expression follows
};

struct Keyword
{
    const char *text;
    Word word;
};

// Words missing here read as plain names. wordOf turns away lengths outside 2 to 10 before it
// looks here, so a longer entry would need that range widened too.
const Keyword kKeywords[] = {
    {"for", Word::For},
    {"while", Word::While},
    {"do", Word::Do},
    {"if", Word::If},
    {"else", Word::Else},
    {"with", Word::With},
    {"switch", Word::Switch},
    {"catch", Word::Catch},
    {"try", Word::Try},
    {"finally", Word::Finally},
    {"function", Word::Function},
    {"var", Word::Var},
    {"const", Word::Const},
    {"debugger", Word::Debugger},
    {"return", Word::Return},
    {"throw", Word::Throw},
    {"break", Word::Break},
    {"continue", Word::Continue},
    {"case", Word::Case},
    {"default", Word::Default},
    {"this", Word::Value},
    {"null", Word::Value},
    {"true", Word::Value},
    {"false", Word::Value},
    {"new", Word::Other},
    {"delete", Word::Other},
    {"typeof", Word::Other},
    {"void", Word::Other},
    {"in", Word::Other},
    {"instanceof", Word::Other},
};

// What an opening bracket opens, and so what its closing one closes.
enum class Opens : quint8 {
    None,
    Program,    // the whole text: statements
    Paren,      // an expression's or a call's parentheses
    Header,     // after if, while, for, with, switch or catch: a statement follows
    Params,     // a declared function's parameters
    ParamsExpr, // the parameters of a function expression (or of a getter or setter)
    Square,
    Block,    // a block, a statement's body, a switch's body: statements
    Body,     // a declared function's body: a statement follows it
    BodyExpr, // a function expression's body: the expression goes on after it
    Object,   // an object literal
};

// What a colon is.
enum class Colon : quint8 { None, Conditional, Property, Case, Label };

// One piece of the text, from start up to but not including end, both offsets into the program.
// The tokens are kept in a vector and refer to each other by index, so they stay valid when it
// grows.
struct Token
{
    int start = 0;
    int end = 0;
    // Set on both brackets of a pair when the closing one is read; it stays -1 on tokens that are
    // no brackets.
    int match = -1; // a bracket's other one
    Kind kind = Kind::Punct;
    Word word = Word::None;
    // A closing bracket carries the same value as its opening one, so that what follows a ")" or
    // "}" can be judged from that token alone.
    Opens opens = Opens::None;
    Colon colon = Colon::None;
    // The letters cannot clash with a real character: a letter in the text is read as a name and
    // never reaches punctuator.
    char punct = 0; // a punctuator's character; '+' and '-' doubled read 'P' and 'M'
    bool newlineBefore = false;
};

bool isLineTerminator(QChar c)
{
    const ushort u = c.unicode();
    return u == '\n' || u == '\r' || u == 0x2028 || u == 0x2029;
}

// Line terminators are left out on purpose: skipSpaceAndComments must see them apart, since they
// may end a statement. 0xfeff is named because its category is not that of a space.
bool isWhite(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return u == ' ' || u == '\t' || u == 0x0b || u == 0x0c;
    return u == 0xa0 || u == 0xfeff || c.category() == QChar::Separator_Space;
}

bool isIdStart(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '$' || u == '_' || u == '\\';
    return c.isLetter() || c.category() == QChar::Number_Letter;
}

bool isIdPart(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '$' || u == '_'
            || u == '\\';
    // The two joiners, 0x200c and 0x200d, are format characters that none of the categories tested
    // here covers.
    return isIdStart(c) || c.isDigit() || c.isMark() || c.category() == QChar::Punctuation_Connector || u == 0x200c
        || u == 0x200d;
}

// Only the ASCII digits, unlike QChar::isDigit: a digit of another script starts no number.
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// An open bracket, or the whole text, with what its colons need to know.
struct Level
{
    // The index of the opening token in the token list, or -1 for the level of the whole program.
    int token;
    Opens opens;
    // The character that must close this level; 0 for the whole program, which no bracket can
    // close.
    char close;
    // Counted per level, so that in "a ? {b: 1} : c" the colon after b, inside the brace's own
    // level, does not use up the "?" outside it.
    int questions = 0;    // "?" waiting for their ":"
    bool caseOpen = false; // a "case" or "default" waiting for its ":"
};

// Keeps a pointer into the text it is given, not a copy: that text must live, unchanged, as long
// as the Reader. read is meant for one call, since it starts from the state the constructor
// leaves.
class Reader
{
public:
    explicit Reader(const QString &text)
        : m_s(text.constData())
        , m_n(text.size())
    {
        m_tokens.reserve(m_n / 4 + 16);
    }

    // Reads the whole text into tokens; false where it cannot follow it.
    bool read();
    const QVector<Token> &tokens() const { return m_tokens; }

private:
    // The token before the one being read, since a token is appended only when it is complete. The
    // pointer holds until the next append.
    const Token *last() const { return m_tokens.isEmpty() ? nullptr : &m_tokens.last(); }
    bool statementStarts(bool newline) const;
    bool regexMayStart() const;
    Word wordOf(int start, int end) const;
    bool skipSpaceAndComments(bool &newline);
    bool readString(int &i) const;
    bool readRegex(int &i) const;
    void readNumber(int &i) const;
    bool readName(int &i, bool &escaped) const;
    bool punctuator(Token &token);

    const QChar *m_s;
    const int m_n;
    int m_i = 0;
    // True while only white space has been met on the current line, the start of the text
    // included: "-->" opens a comment only there.
    bool m_lineStart = true;
    QVector<Token> m_tokens;
    // The first level is the whole program and is never removed, so last() on this list is valid
    // throughout read.
    QVector<Level> m_levels;
    // A function keyword read: 1 waiting for its name or its "(", 2 for
    // its "(" after the name; whether it is a declaration.
    int m_function = 0;
    // Has a meaning only while m_function is above 0; it is set anew at each function keyword.
    bool m_functionDeclared = false;
};

Word Reader::wordOf(int start, int end) const
{
    const int length = end - start;
    // The shortest keywords, such as "do" and "if", have 2 characters and the longest,
    // "instanceof", has 10; most longer or one-letter names skip the table this way.
    if (length < 2 || length > 10)
        return Word::None;
    for (const Keyword &keyword : kKeywords) {
        if (int(std::strlen(keyword.text)) != length)
            continue;
        int k = 0;
        while (k < length && m_s[start + k].unicode() == ushort(keyword.text[k]))
            ++k;
        if (k == length)
            return keyword.word;
    }
    return Word::None;
}

// Whether a statement may start where the next token stands, after the
// last one (a newline between them when newline): what decides whether a
// "{" opens a block or an object, and whether "function" declares.
bool Reader::statementStarts(bool newline) const
{
    // Nothing read yet: the text itself begins with a statement.
    const Token *p = last();
    if (!p)
        return true;
    switch (p->kind) {
    case Kind::Keyword:
        switch (p->word) {
        case Word::Else:
        case Word::Do:
            return true;
        case Word::Value:
            // "this" or "null" ends an expression, so what follows on the same line continues it
            // and only a newline can start a statement. The same goes for the names, numbers,
            // strings and expressions below.
            return newline;
        case Word::Return:
        case Word::Break:
        case Word::Continue:
            // No line break may stand after these: a newline ends them.
            return newline;
        default:
            return false;
        }
    case Kind::Name:
    case Kind::Number:
    case Kind::String:
    case Kind::Regex:
        return newline;
    case Kind::Punct:
        break;
    }
    switch (p->punct) {
    case ';':
        return true;
    case '{':
        // Inside a function's body statements start, whether it is a declaration or an expression;
        // inside an object literal they do not.
        return p->opens == Opens::Block || p->opens == Opens::Body || p->opens == Opens::BodyExpr;
    case '}':
        // The closing brace of a function expression or an object leaves an expression behind it,
        // which goes on unless a newline intervenes: in "x = {} / 2" the brace ends a value.
        return p->opens == Opens::Block || p->opens == Opens::Body || newline;
    case ')':
        // After "if (x)" a statement follows at once; after a call such as "f(x)" only a new line
        // can begin one.
        return p->opens == Opens::Header || newline;
    case ':':
        return p->colon == Colon::Label || p->colon == Colon::Case;
    case ']':
    case 'P':
    case 'M':
        return newline;
    default:
        return false;
    }
}

// Whether a "/" here starts a regular expression rather than divides.
bool Reader::regexMayStart() const
{
    const Token *p = last();
    if (!p)
        return true;
    switch (p->kind) {
    case Kind::Name:
    case Kind::Number:
    case Kind::String:
    case Kind::Regex:
        return false;
    case Kind::Keyword:
        return p->word != Word::Value;
    case Kind::Punct:
        break;
    }
    switch (p->punct) {
    case ')':
        // In "if (x) /a/.test(y)" the parenthesis is a header, so an expression starts; in "(x) /
        // a" it ends a value, and the slash divides.
        return p->opens == Opens::Header;
    case '}':
        return p->opens == Opens::Block || p->opens == Opens::Body;
    case ']':
    // After "++" or "--" a slash is taken as a division, as in "i++ / 2", while after a single "+"
    // it starts an expression. This is why the doubled signs have their own marks.
    case 'P':
    case 'M':
        return false;
    default:
        return true;
    }
}

// Skips white space and comments (those of HTML too, as the engine reads
// them); false on a comment left open.
bool Reader::skipSpaceAndComments(bool &newline)
{
    while (m_i < m_n) {
        const QChar c = m_s[m_i];
        const QChar next = m_i + 1 < m_n ? m_s[m_i + 1] : QChar();
        if (isLineTerminator(c)) {
            // The "//" comments stop in front of their line terminator, so it is counted here on
            // the next turn.
            newline = true;
            m_lineStart = true;
            ++m_i;
        } else if (isWhite(c)) {
            ++m_i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (m_i < m_n && !isLineTerminator(m_s[m_i]))
                ++m_i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // "-->" after a comment is no comment, even on a line of its own.
            m_lineStart = false;
            int j = m_i + 2;
            while (j + 1 < m_n && !(m_s[j] == QLatin1Char('*') && m_s[j + 1] == QLatin1Char('/'))) {
                // A comment that spans lines counts as a newline between the tokens around it, as
                // the language has it.
                if (isLineTerminator(m_s[j]))
                    newline = true;
                ++j;
            }
            if (j + 1 >= m_n)
                return false;
            m_i = j + 2;
        } else if ((c == QLatin1Char('<') && m_i + 3 < m_n && next == QLatin1Char('!') && m_s[m_i + 2] == QLatin1Char('-')
                    && m_s[m_i + 3] == QLatin1Char('-'))
                   || (m_lineStart && c == QLatin1Char('-') && m_i + 2 < m_n && next == QLatin1Char('-')
                       && m_s[m_i + 2] == QLatin1Char('>'))) {
            while (m_i < m_n && !isLineTerminator(m_s[m_i]))
                ++m_i;
        } else {
            return true;
        }
    }
    return true;
}

// Moves i from the opening quote to just past the closing one. False on a bare line break or at
// the end of the text, and read then gives up the whole program.
bool Reader::readString(int &i) const
{
    const QChar quote = m_s[i++];
    while (i < m_n) {
        const QChar c = m_s[i];
        if (c == quote) {
            ++i;
            return true;
        }
        if (c == QLatin1Char('\\')) {
            // An escape, or a line continued.
            if (i + 2 < m_n && m_s[i + 1] == QLatin1Char('\r') && m_s[i + 2] == QLatin1Char('\n'))
                i += 3;
            else
                i += 2;
            continue;
        }
        if (isLineTerminator(c))
            return false;
        ++i;
    }
    return false;
}

// Moves i past the closing slash and the flags. A slash inside a class does not close: in "/[/]/g"
// the one at offset 2 is skipped, the one at offset 4 closes, and i ends at 6.
bool Reader::readRegex(int &i) const
{
    ++i;
    bool inClass = false;
    while (i < m_n) {
        const QChar c = m_s[i];
        if (isLineTerminator(c))
            return false;
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= m_n || isLineTerminator(m_s[i + 1]))
                return false;
            i += 2;
            continue;
        }
        // The first "]" closes a class, also right after "[".
        if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
        } else if (c == QLatin1Char('[')) {
            inClass = true;
        } else if (c == QLatin1Char('/')) {
            ++i;
            while (i < m_n && isIdPart(m_s[i]))
                ++i;
            return true;
        }
        ++i;
    }
    return false;
}

void Reader::readNumber(int &i) const
{
    // A hexadecimal number takes no exponent: "0x1e+5" is the number "0x1e", then "+" and 5, while
    // "1e+5" is one number, whose sign must be taken in with it below.
    if (m_s[i] == QLatin1Char('0') && i + 1 < m_n && (m_s[i + 1] == QLatin1Char('x') || m_s[i + 1] == QLatin1Char('X'))) {
        i += 2;
    } else {
        while (i < m_n && isDigit(m_s[i]))
            ++i;
        if (i < m_n && m_s[i] == QLatin1Char('.')) {
            ++i;
            while (i < m_n && isDigit(m_s[i]))
                ++i;
        }
        if (i < m_n && (m_s[i] == QLatin1Char('e') || m_s[i] == QLatin1Char('E'))) {
            ++i;
            if (i < m_n && (m_s[i] == QLatin1Char('+') || m_s[i] == QLatin1Char('-')))
                ++i;
        }
    }
    // Digits and letters that stick to it (hexadecimal ones, or a fault
    // the engine reports).
    while (i < m_n && isIdPart(m_s[i]))
        ++i;
}

bool Reader::readName(int &i, bool &escaped) const
{
    escaped = false;
    while (i < m_n && isIdPart(m_s[i])) {
        if (m_s[i] == QLatin1Char('\\')) {
            // An escape takes six characters, the backslash, "u" and four more, so offset i + 5
            // must still lie in the text.
            if (i + 5 >= m_n || m_s[i + 1] != QLatin1Char('u'))
                return false;
            escaped = true;
            i += 6;
        } else {
            ++i;
        }
    }
    return true;
}

// Reads one punctuator at m_i and moves past it. Operators of several characters, such as "<=" or
// "&&", come out as one token for each character; only "++" and "--" are joined, since they can
// end an expression. False for a character that belongs to no punctuator, or a closing bracket
// that does not fit.
bool Reader::punctuator(Token &token)
{
    const QChar c = m_s[m_i];
    const QChar next = m_i + 1 < m_n ? m_s[m_i + 1] : QChar();
    token.kind = Kind::Punct;
    if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && next == c) {
        token.punct = c == QLatin1Char('+') ? 'P' : 'M';
        m_i += 2;
        return true;
    }
    // Tested before the cast to char below, which could otherwise turn a wider character into an
    // unrelated ASCII one.
    if (c.unicode() >= 0x80)
        return false;
    token.punct = char(c.unicode());
    ++m_i;
    switch (token.punct) {
    case '(':
    case '[':
    case '{': {
        Opens opens = Opens::Square;
        if (token.punct == '(') {
            const Token *p = last();
            opens = Opens::Paren;
            if (p && p->kind == Kind::Keyword
                && (p->word == Word::If || p->word == Word::While || p->word == Word::For || p->word == Word::With
                    || p->word == Word::Switch || p->word == Word::Catch)) {
                // The header test comes first: it marks the parentheses whose closing one is
                // followed by a statement, which Prepara relies on to find the loop bodies.
                opens = Opens::Header;
            } else if (m_function > 0) {
                // read restores m_function just for this "(", so no other parenthesis can be taken
                // for parameters.
                opens = m_functionDeclared ? Opens::Params : Opens::ParamsExpr;
            } else if (m_levels.last().opens == Opens::Object && m_tokens.size() >= 3) {
                // A getter or setter: "get name(" where a property starts.
                const Token &name = m_tokens.at(m_tokens.size() - 1);
                const Token &accessor = m_tokens.at(m_tokens.size() - 2);
                const Token &before = m_tokens.at(m_tokens.size() - 3);
                const bool atProperty = before.kind == Kind::Punct && (before.punct == '{' || before.punct == ',');
                const int length = accessor.end - accessor.start;
                const bool getSet = accessor.kind == Kind::Name && length == 3
                    && (m_s[accessor.start] == QLatin1Char('g') || m_s[accessor.start] == QLatin1Char('s'))
                    && m_s[accessor.start + 1] == QLatin1Char('e') && m_s[accessor.start + 2] == QLatin1Char('t');
                if (atProperty && getSet && name.kind != Kind::Punct)
                    opens = Opens::ParamsExpr;
            }
        } else if (token.punct == '{') {
            const Token *p = last();
            if (p && p->kind == Kind::Punct && p->punct == ')') {
                // The kind of the parentheses decides the kind of the braces: the parameters of a
                // declaration lead to Body, those of an expression to BodyExpr, and a header such
                // as "while (x)" to Block.
                opens = p->opens == Opens::Params       ? Opens::Body
                        : p->opens == Opens::ParamsExpr ? Opens::BodyExpr
                                                        : Opens::Block;
            } else if (p && p->kind == Kind::Keyword
                       && (p->word == Word::Else || p->word == Word::Do || p->word == Word::Try
                           || p->word == Word::Finally)) {
                opens = Opens::Block;
            } else {
                // So "x = {" opens an object, and "a: {" a block when the colon is a label's.
                // "return {" opens an object, but with a line break before the brace it opens a
                // block.
                opens = statementStarts(token.newlineBefore) ? Opens::Block : Opens::Object;
            }
        }
        token.opens = opens;
        // The bracket is not appended yet: the current size of the list is the index it will get.
        // The closing bracket below uses the same rule for its own index.
        m_levels.append(Level{m_tokens.size(), opens, token.punct == '(' ? ')' : token.punct == '[' ? ']' : '}'});
        return true;
    }
    case ')':
    case ']':
    case '}': {
        // With a size of 1 only the program's level is left and there is nothing to close. A
        // bracket of the wrong kind ends the reading too.
        if (m_levels.size() < 2 || m_levels.last().close != token.punct)
            return false;
        const Level level = m_levels.takeLast();
        token.opens = level.opens;
        token.match = level.token;
        m_tokens[level.token].match = m_tokens.size();
        return true;
    }
    case '?':
        ++m_levels.last().questions;
        return true;
    case ':': {
        Level &level = m_levels.last();
        // A waiting "?" comes first, before the kind of the level: in "case a ? 1 : 2:" the first
        // colon takes the "?", and the second, with none left, ends the case.
        if (level.questions > 0) {
            --level.questions;
            token.colon = Colon::Conditional;
        } else if (level.opens == Opens::Object) {
            token.colon = Colon::Property;
        } else if (level.caseOpen) {
            level.caseOpen = false;
            token.colon = Colon::Case;
        } else {
            token.colon = Colon::Label;
        }
        return true;
    }
    case '/':
    case ';':
    case ',':
    case '.':
    case '=':
    case '<':
    case '>':
    case '!':
    case '~':
    case '+':
    case '-':
    case '*':
    case '%':
    case '&':
    case '|':
    case '^':
        return true;
    default:
        return false;
    }
}

// The loop skips space, reads one token by its first character and appends it. The order of the
// tests matters: ".5" must be tried as a number before "." as a punctuator, and "/" as an
// expression before a division.
bool Reader::read()
{
    m_levels.append(Level{-1, Opens::Program, 0});
    while (true) {
        bool newline = false;
        if (!skipSpaceAndComments(newline))
            return false;
        if (m_i >= m_n)
            break;
        // From this token on, a "-->" on the same line is the operators "--" and ">", not a
        // comment.
        m_lineStart = false;
        Token token;
        token.start = m_i;
        token.newlineBefore = newline;
        const QChar c = m_s[m_i];
        const QChar next = m_i + 1 < m_n ? m_s[m_i + 1] : QChar();
        // What waits for a function's parameters sees this token.
        const int function = m_function;
        // Cleared for each token, so the wait lasts one token only. For "function f(a)" it goes to
        // 1 at the keyword, to 2 at f, and is put back for the "(".
        m_function = 0;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            token.kind = Kind::String;
            if (!readString(m_i))
                return false;
        } else if (isDigit(c) || (c == QLatin1Char('.') && isDigit(next))) {
            token.kind = Kind::Number;
            readNumber(m_i);
        } else if (c == QLatin1Char('/') && regexMayStart()) {
            token.kind = Kind::Regex;
            if (!readRegex(m_i))
                return false;
        } else if (isIdStart(c)) {
            bool escaped = false;
            if (!readName(m_i, escaped))
                return false;
            const Token *p = last();
            const bool member = p && p->kind == Kind::Punct && p->punct == '.';
            // A keyword after "." names a property; one written with
            // escapes is a name.
            token.word = escaped || member ? Word::None : wordOf(token.start, m_i);
            token.kind = token.word == Word::None ? Kind::Name : Kind::Keyword;
            if (token.word == Word::Function) {
                // Asked before this token is appended, so it judges by what stands in front of the
                // keyword: "x = function" is an expression, "; function" a declaration.
                m_functionDeclared = statementStarts(newline);
                m_function = 1;
            } else if (function == 1 && token.kind == Kind::Name) {
                m_function = 2;
            } else if ((token.word == Word::Case || token.word == Word::Default)
                       && m_levels.last().opens == Opens::Block) {
                m_levels.last().caseOpen = true;
            }
        } else {
            if (function > 0 && c == QLatin1Char('('))
                m_function = function;
            if (!punctuator(token))
                return false;
            m_function = 0;
        }
        token.end = m_i;
        m_tokens.append(token);
    }
    // True only when every bracket has been closed, so after a successful read each bracket has a
    // valid match.
    return m_levels.size() == 1;
}

// The statements a loop body may hold that give the engine no hook,
// read from tokens[i], with to the index of the body's closing brace (or
// the end): the index after the statement, or -1 for any other statement.
class Bodies
{
public:
    // Keeps a reference to the tokens: they must outlive this object.
    explicit Bodies(const QVector<Token> &tokens)
        : m_t(tokens)
    {
    }

    int hookless(int i, int to) const;
    bool allHookless(int from, int to) const;

private:
    // Guards the upper end only; callers must have ruled out -1 before they pass an index on.
    bool is(int i, char punct) const
    {
        return i < m_t.size() && m_t.at(i).kind == Kind::Punct && m_t.at(i).punct == punct;
    }
    bool isWord(int i, Word word) const
    {
        return i < m_t.size() && m_t.at(i).kind == Kind::Keyword && m_t.at(i).word == word;
    }
    // After a hookless block at i: the index past it, or -1.
    int block(int i) const
    {
        if (!is(i, '{') || m_t.at(i).match < 0 || !allHookless(i + 1, m_t.at(i).match))
            return -1;
        return m_t.at(i).match + 1;
    }

    const QVector<Token> &m_t;
};

// An empty range is hookless, which is what makes an empty loop body count. Each step moves
// forward, since hookless answers -1 or an index past i, so the walk ends.
bool Bodies::allHookless(int from, int to) const
{
    for (int i = from; i < to;) {
        i = hookless(i, to);
        if (i < 0)
            return false;
    }
    return true;
}

int Bodies::hookless(int i, int to) const
{
    if (i >= to)
        return -1;
    const Token &t = m_t.at(i);
    if (t.kind == Kind::Punct) {
        if (t.punct == ';')
            return i + 1;
        if (t.punct == '{')
            return block(i);
        return -1;
    }
    if (t.kind != Kind::Keyword)
        return -1;
    switch (t.word) {
    case Word::Var:
    // "var a, b;" at index i has its names at i + 1 and i + 3, its ";" at i + 4, and gives i + 5.
    // Without a ";" the statement ends at a closing brace or a new line, but a "=" on the new line
    // still belongs to it and makes the answer -1.
    case Word::Const:
        // Names without values: a value is an assignment, a statement.
        for (int j = i + 1;;) {
            if (j >= to || m_t.at(j).kind != Kind::Name)
                return -1;
            ++j;
            if (j >= to || is(j, '}'))
                return j;
            if (is(j, ','))
                ++j;
            else if (is(j, ';'))
                return j + 1;
            else if (m_t.at(j).newlineBefore && !is(j, '='))
                return j;
            else
                return -1;
        }
    // The function's body is stepped over unread: passing a declaration does not run it, so what
    // it holds gives this loop no hook.
    case Word::Function: {
        int j = i + 1;
        if (j < to && m_t.at(j).kind == Kind::Name)
            ++j;
        if (!is(j, '(') || m_t.at(j).match < 0)
            return -1;
        j = m_t.at(j).match + 1;
        if (!is(j, '{') || m_t.at(j).match < 0)
            return -1;
        return m_t.at(j).match + 1;
    }
    case Word::Try: {
        // What the catch block holds runs only after a throw, and nothing
        // in a hookless try block throws.
        int j = block(i + 1);
        if (j < 0)
            return -1;
        bool ends = false;
        if (isWord(j, Word::Catch) && is(j + 1, '(') && m_t.at(j + 1).match > 0) {
            const int open = m_t.at(j + 1).match + 1;
            if (!is(open, '{') || m_t.at(open).match < 0)
                return -1;
            j = m_t.at(open).match + 1;
            ends = true;
        }
        // Unlike the catch block, the finally block runs each time, so it has to be hookless as
        // well.
        if (isWord(j, Word::Finally)) {
            j = block(j + 1);
            if (j < 0)
                return -1;
            ends = true;
        }
        // A try with neither catch nor finally is no complete statement, and gives -1.
        return ends ? j : -1;
    }
    case Word::Debugger:
        return is(i + 1, ';') ? i + 2 : i + 1;
    // Any other statement, a nested loop too: of "while (a) { while (b) {} }" the outer body is
    // left alone, and Prepara reaches the inner one on its own.
    default:
        return -1;
    }
}

// A text to put in front of the character at offset at, counted in the program as given, not in
// the text being built.
struct Insertion
{
    int at;
    QString text;
};

} // namespace

QString QtScriptLoops::Prepara(const QString &program)
{
    // A quick way out for programs without loops; a do loop has its "while". A match inside a
    // longer word, as in "before", only costs the reading.
    if (!program.contains(QLatin1String("for")) && !program.contains(QLatin1String("while")))
        return program;
    Reader reader(program);
    if (!reader.read())
        return program;
    const QVector<Token> &t = reader.tokens();
    const Bodies bodies(t);
    const QString look = QString::fromLatin1(kSguardo);
    QVector<Insertion> insertions;
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (t.at(i).kind != Kind::Keyword || (t.at(i).word != Word::For && t.at(i).word != Word::While))
            continue;
        const Token &header = t.at(i + 1);
        // A keyword that is no loop's is passed over here: in the object "{for: 1}" a colon
        // follows it, not a header.
        if (header.kind != Kind::Punct || header.opens != Opens::Header || header.match < 0)
            continue;
        const int body = header.match + 1;
        if (body >= t.size())
            continue;
        const Token &b = t.at(body);
        if (b.kind == Kind::Punct && b.punct == '{') {
            // Placed right behind the opening brace, the insertion cannot run into a last
            // statement that has no ";" of its own, as in "while (x) {var a}". For "while(x){}"
            // the offset is 9.
            if (b.match > 0 && bodies.allHookless(body + 1, b.match))
                insertions.append(Insertion{b.end, look});
        } else if (b.kind == Kind::Keyword
                   && (b.word == Word::Function || b.word == Word::Try || b.word == Word::Debugger)) {
            // A body of one such statement: it becomes a block, with the look.
            const int after = bodies.hookless(body, t.size());
            if (after > body) {
                // For "while (x) debugger;" the body is token 4 and after is 6: the opening part
                // goes to offset 10, and the closing brace to 19, behind the ";".
                insertions.append(Insertion{b.start, QLatin1Char('{') + look});
                insertions.append(Insertion{t.at(after - 1).end, QStringLiteral("}")});
            }
        }
    }
    if (insertions.isEmpty())
        return program;
    // The offsets can be found out of order: in "while (a) try {} catch (e) { while (b) {} }" the
    // outer loop's closing brace is noted before the insertion of the loop inside the catch block.
    // The join below needs them ascending, or a piece would have a negative length.
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const Insertion &a, const Insertion &b) { return a.at < b.at; });
    QString out;
    out.reserve(program.size() + insertions.size() * look.size() + 2);
    int from = 0;
    for (const Insertion &insertion : qAsConst(insertions)) {
        out += program.midRef(from, insertion.at - from);
        out += insertion.text;
        from = insertion.at;
    }
    out += program.midRef(from);
    return out;
}
