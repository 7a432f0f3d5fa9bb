// The "Program options" dialog: the program settings on three pages
// (Interface, Editor, Advanced). It edits the settings object it is given,
// the program's own one: the language switches (and is stored) the moment
// it is chosen; everything else is written on OK, which then sends the
// settings' ImpostazioniChanged so that windows redraw and open documents
// take the new undo limit.
//
// Restore Defaults shows the defaults and marks a reset that OK carries
// out: every setting the settings' RestoreDefaults covers is reset, the
// shown ones then taking the widgets' values. Cancel after it leaves the
// settings untouched, since resetting at once would lose the user's
// settings on Cancel without anyone being told.
//
// RiempiLingua builds the language lists of this dialog, of the options of
// a new document and of the file properties.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/dlgbase.h"

class ImpostazioniBase;
class QAbstractButton;
class Ui_DlgImpostazioniBase;
class ZelPairModel;

class DlgImpostazioniBase : public DlgBase
{
    Q_OBJECT
public:
    DlgImpostazioniBase(ImpostazioniBase &settings, QWidget *parent = nullptr);
    ~DlgImpostazioniBase() override;

    // Appends the language entries (key in field 1, a locale name or "0"
    // for the system's language; text in fields 3 and 4): the system's
    // language when a default locale name is given, every loaded language
    // module then the built-in English one, and the current locale last
    // when no module has exactly its name.
    static void RiempiLingua(ListaContCampo &list, const QString &defaultLocaleName,
                             const QString &currentLocaleName, bool englishNames);

    // Whether Restore Defaults was pressed since the dialog opened.
    bool IsResetPending() const { return m_resetPending; }

public slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void ProgrammLanguageChanged(int row);
    void RestoreDefault();

private slots:
    void ButtonBoxClicked(QAbstractButton *button);

private:
    // Every widget but the language from the settings given.
    void fillWidgets(const ImpostazioniBase &values);

    Ui_DlgImpostazioniBase *ui = nullptr;
    ImpostazioniBase &m_settings;
    ListaContCampo m_languages;
    ZelPairModel *m_languageModel = nullptr;
    bool m_resetPending = false;
};
