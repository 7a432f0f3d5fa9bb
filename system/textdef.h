// A translatable text: references to constant English texts compiled into
// the program (context, source text, comment for translators, key), a plural
// count and a list of arguments.
//
// A TextDef is translated only when it is shown, into the active language or
// into a given language module, and its arguments then fill the placeholders
// "%1", "%2" ... of the translation in order. It never owns or copies the
// referenced literals, so making and copying one copies no text.
//
// Text tables (SystemText, AppText, AppMsg ...) derive from TextDef, add no
// members, and fill the references from an enumerated id in their
// constructor; an id a table does not know gives an empty definition.
#pragma once

#include <QString>
#include <QStringList>

class LangModule;

class TextDef
{
public:
    TextDef() = default;

    // The source text (Latin-1), untranslated and without arguments.
    QString source() const;
    // Translated (module null: the active language) with the arguments
    // filled in.
    QString translate(const LangModule *module = nullptr) const;
    operator QString() const { return translate(nullptr); }

    // True when the context, the source or the key is missing, or when the
    // translation is empty.
    bool isEmpty() const;
    // Context "::" key, also the help topic of a message; empty when
    // isEmpty().
    QString id() const;

    TextDef &addArg(const QString &arg);
    TextDef &addArg(int value);
    TextDef &addArg(unsigned int value);
    TextDef &addArg(long value);
    TextDef &addArg(unsigned long value);
    TextDef &addArg(long long value);
    TextDef &addArg(unsigned long long value);
    // Format 'g', 6 significant digits, as QString::number does.
    TextDef &addArg(double value);

    const char *context() const { return m_context; }
    const char *sourceText() const { return m_source; }
    const char *comment() const { return m_comment; }
    const char *key() const { return m_key; }
    int count() const { return m_count; }
    const QStringList &args() const { return m_args; }
    // The same text with no arguments given yet.
    TextDef withoutArgs() const
    {
        TextDef text(*this);
        text.m_args = QStringList();
        return text;
    }

protected:
    // For the text tables: the context and plural count of a new entry.
    TextDef(const char *context, int count)
        : m_context(context)
        , m_count(count)
    {
    }
    // For the text tables: the source text, comment and key of an entry.
    void set(const char *source, const char *comment, const char *key)
    {
        m_source = source;
        m_comment = comment;
        m_key = key;
    }

private:
    const char *m_context = nullptr;
    const char *m_source = nullptr;
    const char *m_comment = nullptr;
    int m_count = -1;
    const char *m_key = nullptr;
    QStringList m_args;
};
