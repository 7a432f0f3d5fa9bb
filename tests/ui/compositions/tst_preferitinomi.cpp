/*
 * Checks the rule for composition names and the edit dialog that shows its verdict. validate()
 * runs the rule over a table of typed texts against the used names Report and Budget. The dialog
 * test types such texts with key events and reads the error label after them.
 */
#include "common/zeltest.h"
#include "ui/compositions/dlgpreferitoedit.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace zt_preferitinomi {

class TestPreferitiNomi : public QObject
{
    Q_OBJECT

private slots:
    void validate_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");
        const QString used = QStringLiteral("Name is already used.");
        const QString empty = QStringLiteral("Name can't be empty.");
        const QString reserved = QStringLiteral("Name can't be a reserved name.");
        const QString report = QStringLiteral("Report");
        QTest::newRow("current, other case") << report << QString("report") << true << QString();
        QTest::newRow("current, capitals") << report << QString("REPORT") << true << QString();
        QTest::newRow("current as it is") << report << QString("Report") << true << QString();
        QTest::newRow("other name, other case") << report << QString("budget") << false << used;
        QTest::newRow("other name") << report << QString("Budget") << false << used;
        QTest::newRow("reserved") << report << QString("__default__") << false << reserved;
        // Reserved only as written; in other letters it is a plain name.
        QTest::newRow("reserved, other case") << report << QString("__DEFAULT__") << true << QString();
        QTest::newRow("empty") << report << QString("") << false << empty;
        QTest::newRow("new name") << report << QString("Q1 & Q2") << true << QString();
        // Judged as typed: the blank makes it another text.
        QTest::newRow("leading blank") << report << QString(" Budget") << true << QString();
        // The current name comes first: an empty current name accepts "".
        QTest::newRow("empty current accepts empty") << QString() << QString("") << true << QString();
        QTest::newRow("empty current, used name") << QString() << QString("BUDGET") << false << used;
    }

    void validate()
    {
        QFETCH(QString, current);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        // Report is both a used name and the current one in most rows, so "report" passes because
        // the current name is compared before the used ones. Both comparisons ignore case:
        // "budget" is refused as Budget.
        const PreferitiNameValidator validator({QStringLiteral("Report"), QStringLiteral("Budget")}, current);
        // Preset so that a valid name is seen to clear the message: those rows expect an empty
        // string here.
        QString out = QStringLiteral("stale");
        QCOMPARE(validator.Validate(text, &out), valid);
        QCOMPARE(out, message);
        // Without a receiver only the verdict.
        QCOMPARE(validator.Validate(text, nullptr), valid);
    }

    void editDialogShowsTheReasonWhileTyping()
    {
        DlgPreferitoEdit dialog(QStringLiteral("Report"), QStringLiteral("Year end"),
                                {QStringLiteral("Report"), QStringLiteral("Budget")});
        dialog.show();
        // The label can't report isVisible before its dialog is shown, so the wait comes before
        // the checks.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Composition"));
        QVERIFY(dialog.nameErrorLabel->isHidden());
        QCOMPARE(dialog.Descrizione(), QStringLiteral("Year end"));

        // The selection makes the first key replace the old name. Without it "budget" would be
        // added to "Report", and the joined text isn't a used name.
        dialog.nameLineEdit->selectAll();
        QTest::keyClicks(dialog.nameLineEdit, QStringLiteral("budget"));
        QVERIFY(dialog.nameErrorLabel->isVisible());
        QCOMPARE(dialog.nameErrorLabel->text(), QStringLiteral("Name is already used."));
        QCOMPARE(dialog.nameErrorLabel->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));

        dialog.nameLineEdit->selectAll();
        QTest::keyClicks(dialog.nameLineEdit, QStringLiteral("Report"));
        QVERIFY(dialog.nameErrorLabel->isHidden());

        // OK is never blocked: the caller reads what was typed.
        dialog.nameLineEdit->selectAll();
        // Typing an empty string sends no key event, so the selected text is removed with Delete.
        QTest::keyClick(dialog.nameLineEdit, Qt::Key_Delete);
        QVERIFY(dialog.nameErrorLabel->isVisible());
        QCOMPARE(dialog.nameErrorLabel->text(), QStringLiteral("Name can't be empty."));
        QTest::keyClicks(dialog.nameLineEdit, QStringLiteral(" Q1 "));
        // The blanks stay: Nome() hands back the text as typed and doesn't trim it.
        QCOMPARE(dialog.Nome(), QStringLiteral(" Q1 "));
    }
};

} // namespace zt_preferitinomi

using zt_preferitinomi::TestPreferitiNomi;

ZEL_TEST(TestPreferitiNomi)
#include "tst_preferitinomi.moc"
