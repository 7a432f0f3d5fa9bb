#pragma once
// Built-in suite of the workplace reference: 16 characters of the base-32
// alphabet, ten from the time it was made and six from the user's data
// folder. Two references made 100 ms apart differ and are both valid; the
// validity depends on the six folder characters only.

#include "base/settings/impostazionibase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

class TestAppTool : public QObject
{
    Q_OBJECT

private slots:
    void testWorkplaceRef()
    {
        ImpostazioniBase impostazioniBase(nullptr);
        QString wrk1 = impostazioniBase.GetNewWorkplaceRef();
        QVERIFY(impostazioniBase.WorkplaceRefValid(wrk1));
        static const QRegularExpression form(QStringLiteral("^[A-Z2-7]{16}$"));
        QVERIFY2(form.match(wrk1).hasMatch(), qPrintable(wrk1));

        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 100) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            QTest::qSleep(10);
        }

        QString wrk2 = impostazioniBase.GetNewWorkplaceRef();
        QVERIFY(wrk1 != wrk2);
        QVERIFY(impostazioniBase.WorkplaceRefValid(wrk2));
        QVERIFY2(form.match(wrk2).hasMatch(), qPrintable(wrk2));
        // The time part moved on; the folder part is the same.
        QVERIFY(wrk1.left(10) != wrk2.left(10));
        QCOMPARE(wrk1.mid(10), wrk2.mid(10));

        // Another time part keeps a reference valid; another folder part
        // does not.
        QString altroTempo = wrk2;
        altroTempo.replace(0, 10, QStringLiteral("AAAAAAAAAA"));
        QVERIFY(impostazioniBase.WorkplaceRefValid(altroTempo));
        for (int i = 10; i < 16; ++i) {
            QString altraCartella = wrk2;
            altraCartella[i] = altraCartella.at(i) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
            QVERIFY2(!impostazioniBase.WorkplaceRefValid(altraCartella), qPrintable(altraCartella));
        }
        QVERIFY(!impostazioniBase.WorkplaceRefValid(QString()));

        wrk2.replace(8, 8, QLatin1Char('0'));
        QCOMPARE(wrk2.size(), 9);
        QVERIFY(!impostazioniBase.WorkplaceRefValid(wrk2));
    }
};
