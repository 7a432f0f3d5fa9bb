// The books of the Italian VAT dialog and window tests: the program started
// as on the desktop, double-entry VAT books of 2013 made once by the
// example program, and the report dialogs handed to the creators.
//
//   LibriIvaItalia m_libri;             // initTestCase: QVERIFY(m_libri.avvia());
//   ZelCartella *doc = m_libri.apri();  // a fresh copy read for each test
//   m_libri.rilascia();                 // cleanup; chiudi() in cleanupTestCase
#pragma once

#include "common/avviodocumenti.h"
#include "common/libriesempio.h"

#include "ui/italianvat/dlgivaitaliareport.h"

class LibriIvaItalia
{
public:
    bool avvia()
    {
        if (!avvio.avvia())
            return false;
        file = LibriEsempio(QStringLiteral("100.110"))
                   .periodo(QStringLiteral("2013-01-01"), QStringLiteral("2013-12-31"))
                   .fileConProgrammi(avvio.path(QString()), QStringLiteral("books.qv3"));
        InstallaDialoghiIvaItalia();
        return !file.isEmpty();
    }
    void rilascia() { avvio.rilascia(); }
    void chiudi()
    {
        RimuoviDialoghiIvaItalia();
        avvio.chiudi();
    }
    // The books read from the file, not modified; null when unreadable.
    ZelCartella *apri()
    {
        ZelCartella *doc = avvio.apri(file);
        if (doc)
            doc->SetModified(false);
        return doc;
    }
    template <class T>
    T *conta()
    {
        ZelCartella *doc = apri();
        return doc ? dynamic_cast<T *>(doc->GetZelAction()) : nullptr;
    }

    AvvioDocumenti avvio;
    QString file;
};
