// The program started as on the desktop, for the test classes that make
// documents through the document manager: settings in a temporary folder,
// US English, the application types registered, the tool manager started
// with the message manager in test mode. Documents made by nuovo are
// released by rilascia (a class's cleanup), the start undone by chiudi.
#pragma once

#include "base/app/toolmgrstart.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "common/libriesempio.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

#include <QFile>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

class AvvioDocumenti
{
public:
    // False when the temporary folder cannot be made or the start fails.
    bool avvia()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (!m_dir.isValid())
            return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("settings"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start = new CStart;
        if (!ToolMgr::Start())
            return false;
        ToolMgr::msgMgr->SetTestMode(true);
        return true;
    }
    void chiudi()
    {
        ToolMgr::Stop();
        delete m_start;
        m_start = nullptr;
    }
    // A new document of the type ("group.subtype[.version]") with its
    // tables, in US English; null when it cannot be made.
    ZelCartella *nuovo(const QString &type, bool budget = false, bool addresses = false)
    {
        return nuovo(LibriEsempio(type).daImpostazioni().conBudget(budget).conIndirizzi(addresses));
    }
    // The books described, made by the document manager.
    ZelCartella *nuovo(const LibriEsempio &ricetta)
    {
        ZelCartella *doc = ricetta.nelGestore();
        if (doc)
            m_docs << doc;
        return doc;
    }
    void rilascia()
    {
        for (ZelCartella *doc : m_docs)
            ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        m_docs.clear();
    }
    // Releases one of them now.
    void rilascia(ZelCartella *doc)
    {
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        m_docs.removeAll(doc);
    }
    // The document the manager reads from path (converted when the file is
    // of an older version), released with the others; null when it cannot
    // be read.
    ZelCartella *apri(const QString &path)
    {
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        if (doc)
            m_docs << doc;
        return doc;
    }
    // The example address book zelmar-example writes, under name in the
    // temporary folder; its path, empty when the program failed.
    QString rubricaEsempio(const QString &name) const
    {
        const QString file = path(name);
        QProcess make;
        make.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), {file});
        const bool made = make.waitForFinished(-1) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
        return made ? file : QString();
    }
    // A copy of the file source under copy, read as apri does; null when it
    // cannot be copied or read.
    ZelCartella *apriCopia(const QString &source, const QString &copy)
    {
        return QFile::copy(source, copy) ? apri(copy) : nullptr;
    }
    // Takes a document the test read to be released with the others.
    void tieni(ZelCartella *doc) { m_docs << doc; }
    // A path inside the temporary folder.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    CStart *m_start = nullptr;
    QList<ZelCartella *> m_docs;
};
