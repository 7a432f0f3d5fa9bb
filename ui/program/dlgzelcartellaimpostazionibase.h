// The "File and accounting properties" dialog on a copy of a document's
// base data, and its pages: headings (TabZelCartellaBase), current and
// creation language (TabZelCartellaVaria), password
// (TabZelCartellaPassword) and free texts (TabZelCartellaTesti). The
// accounting windows' properties dialogs reuse the last three pages after
// their own. Each page writes into the base data it was given when the
// dialog is accepted; an invalid password page keeps the dialog open.
//
// The password is only ever held as its stored form: the page compares the
// old password through PasswordCartella::Verifica and stores a new one as
// its salted hash (letter case ignored, as stored files expect).
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/printing/tabtesti.h"
#include "ui/dialogs/tabwidgetbase.h"

class DatiBaseCartella;
class Ui_TabZelCartellaBase;
class Ui_TabZelCartellaPassword;
class Ui_TabZelCartellaVaria;
class ZelPairModel;

class TabZelCartellaBase : public TabWidgetBase
{
    Q_OBJECT
public:
    explicit TabZelCartellaBase(DatiBaseCartella &datiBase, QWidget *parent = nullptr);
    ~TabZelCartellaBase() override;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    Ui_TabZelCartellaBase *ui = nullptr;
    DatiBaseCartella &m_datiBase;
};

class TabZelCartellaVaria : public TabWidgetBase
{
    Q_OBJECT
public:
    explicit TabZelCartellaVaria(DatiBaseCartella &datiBase, QWidget *parent = nullptr);
    ~TabZelCartellaVaria() override;

    // The creation language as shown: the language module's name (and its
    // English name), else Qt's English and native names of the language.
    static QString TestoLingua(const QLocale &locale);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    Ui_TabZelCartellaVaria *ui = nullptr;
    DatiBaseCartella &m_datiBase;
    ListaContCampo m_languages;
    ZelPairModel *m_languageModel = nullptr;
};

class TabZelCartellaPassword : public TabWidgetBase
{
    Q_OBJECT
public:
    explicit TabZelCartellaPassword(DatiBaseCartella &datiBase, QWidget *parent = nullptr);
    ~TabZelCartellaPassword() override;

    bool ValuesChanged() override { return m_changed; }
    bool ValuesValid() override { return m_valid; }
    QStringList ValuesErrors() override { return QStringList{m_error}; }
    // Whether the three fields agree with the stored password and each other.
    bool VerifyPassword();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void setPasswordEdited();

private:
    Ui_TabZelCartellaPassword *ui = nullptr;
    DatiBaseCartella &m_datiBase;
    QString m_error;
    bool m_changed = false;
    bool m_valid = true;
    // The last old password checked against the stored one, and the answer.
    QString m_oldCheckedText;
    bool m_oldChecked = false;
    bool m_oldOk = false;
};

// The free texts of a document; a class of its own for its help topic.
class TabZelCartellaTesti : public TabTesti
{
    Q_OBJECT
public:
    TabZelCartellaTesti(ContCampo &keys, ContCampo &values, QWidget *parent = nullptr)
        : TabTesti(keys, values, parent)
    {
    }
};

class DlgZelCartellaImpostazioniBase : public DlgTabBase
{
    Q_OBJECT
public:
    explicit DlgZelCartellaImpostazioniBase(DatiBaseCartella &datiBase, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabZelCartellaBase *tabBase = nullptr;
    TabZelCartellaVaria *tabVaria = nullptr;
    TabZelCartellaPassword *tabPassword = nullptr;
    TabZelCartellaTesti *tabTesti = nullptr;
};
