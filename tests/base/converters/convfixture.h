// What the converter test classes share: US English and a message manager
// in test mode installed for the run (ConvTestMessaggi, a second base of
// the test class), the export run of the driver, and xmllint's verdict on
// the bytes written.
#pragma once

#include "base/common/toolmgr.h"
#include "base/converters/converttabellato.h"
#include "base/messages/msgmgr.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

class ConvTestMessaggi
{
protected:
    void avviaMessaggi()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_msg = new MsgMgr;
        m_msg->SetTestMode(true);
        ToolMgr::msgMgr = m_msg;
    }
    void chiudiMessaggi()
    {
        ToolMgr::msgMgr = nullptr;
        delete m_msg;
        m_msg = nullptr;
    }
    static bool haveXmllint() { return !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(); }

    MsgMgr *m_msg = nullptr;
};

// The export run of the driver: the tables in the order given, then
// WriteAll; as in the program, no more tables and no writing once a table
// failed (no bytes then). writeAnyway goes on to the next tables and
// WriteAll, to see what a converter writes after a failure. The bytes
// written; ok tells whether every step succeeded.
inline QByteArray convEsporta(ConvertTabellaTo &conv, const QList<ZDTabDati *> &tables, const ZelCartella *doc,
                              bool *ok = nullptr, bool writeAnyway = false)
{
    bool good = true;
    for (ZDTabDati *table : tables) {
        QString text;
        QTextStream t(&text);
        good = conv.Add_Tabella(t, table, 0) && good;
        if (!good && !writeAnyway) {
            if (ok)
                *ok = false;
            return QByteArray();
        }
        t.flush();
        conv.AddToListaCStringTabelle(text);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    good = conv.WriteAll(&buffer, doc) && good;
    if (ok)
        *ok = good;
    return buffer.data();
}

inline QByteArray convEsportaComunque(ConvertTabellaTo &conv, const QList<ZDTabDati *> &tables,
                                      const ZelCartella *doc, bool *ok = nullptr)
{
    return convEsporta(conv, tables, doc, ok, true);
}

// xmllint's verdict on the bytes, written to a file of that name, with the
// options given before the file (never the network): empty when it exits with 0 and says
// nothing, else its exit code and standard error.
inline QString convXmllint(const QByteArray &bytes, const QStringList &options = {},
                           const QString &fileName = QStringLiteral("out.xml"))
{
    QTemporaryDir dir;
    QFile f(dir.filePath(fileName));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QStringLiteral("cannot write");
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout"), QStringLiteral("--nonet")} + options + QStringList{f.fileName()});
    // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
    if (!p.waitForFinished(-1))
        return QStringLiteral("xmllint did not run: ") + p.errorString();
    const int rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    const QString err = QString::fromUtf8(p.readAllStandardError());
    return rc == 0 && err.isEmpty() ? QString() : QStringLiteral("exit %1: %2").arg(rc).arg(err);
}

// A cell text holding code points XML 1.0 forbids (U+FFFE, U+FFFF, U+0001,
// lone surrogates of both halves) between normal words and an allowed pair
// of surrogates (U+1F600): an XML writer drops the forbidden ones and keeps
// the rest.
inline QString convTestoVietato()
{
    QString t = QStringLiteral("Rent");
    t += QChar(0xFFFE);
    t += QChar(0xFFFF);
    t += QChar(0x0001);
    t += QChar(0xD800);
    t += QStringLiteral(" fees");
    t += QChar(0xDC00);
    t += QChar(0x000B);
    t += QChar(0xD83D);
    t += QChar(0xDE00);
    t += QStringLiteral(" due");
    return t;
}
inline QString convTestoAmmesso()
{
    return QStringLiteral("Rent fees") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral(" due");
}
