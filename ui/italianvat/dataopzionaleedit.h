// A date editor that may hold no date. The taxpayer's dates (birth, the
// procedure, the commitment) are often unknown: an empty stored date shows
// as an empty box and reads back empty, so that no date is ever invented.
// The first step or digit typed into an empty box starts from the
// program's today; Delete or Backspace over the whole text empties it.
#pragma once

#include <QDateEdit>
#include <QString>

class DataOpzionaleEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DataOpzionaleEdit(QWidget *parent = nullptr);

    // The date as stored ("yyyyMMdd"); an empty or malformed text empties
    // the box.
    void SetTesto(const QString &date);
    // "yyyyMMdd" of the date shown. An empty box gives back the text it was
    // given (a malformed stored date is not the editor's to drop), or empty
    // once the user emptied it.
    QString Testo() const;
    bool IsVuota() const;
    void Svuota();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;

private:
    // Leaves the empty state at the program's today.
    void Inizia();

    QString m_originale;
    bool m_svuotata = false;
};
