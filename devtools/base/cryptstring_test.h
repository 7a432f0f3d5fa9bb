#pragma once
// Regression suite of the text scrambler: under four keys (letters, two
// U+00FF, empty, punctuation and Latin-1 characters) every sample comes back
// unchanged when unscrambled with the same key, a non-empty key changes it,
// and the empty key leaves it as it is. The 1,340 samples are made by a fixed
// generator, so every run checks the same texts.

#include "base/common/cryptstring.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtTest/QtTest>

class TestCryptString : public QObject
{
    Q_OBJECT

    // 1,340 different texts of 2 to 76 printable ASCII characters from a
    // fixed linear congruential sequence; three of them also carry
    // characters from U+0080 to U+00FF.
    static QList<QString> samples()
    {
        QList<QString> list;
        QSet<QString> seen;
        quint32 state = 20101215u;
        const auto next = [&state]() {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        while (list.size() < 1340) {
            const int length = 2 + int(next() % 75);
            QString text;
            text.reserve(length);
            for (int i = 0; i < length; ++i)
                text.append(QChar(0x20 + int(next() % 95)));
            if (list.size() == 100 || list.size() == 700 || list.size() == 1300) {
                text[0] = QChar(0x80 + int(next() % 0x80));
                text[length - 1] = QChar(0xFF);
            }
            if (seen.contains(text))
                continue;
            seen.insert(text);
            list.append(text);
        }
        QString last;
        for (ushort u = 0xFFF8; u <= 0xFFFD; ++u)
            last.append(QChar(u));
        list.append(last);
        return list;
    }

private slots:
    void testSimpleCrypt()
    {
        const QList<QString> list = samples();
        QCOMPARE(list.size(), 1341);
        const CryptString crypt;
        const QString keyA = QStringLiteral("Kaput");
        QString keyB;
        keyB.append(QChar(0xFF));
        keyB.append(QChar(0xFF));
        const QString keyD = QStringLiteral("!#%&*") + QString::fromUtf8("\xc2\xa1\xc2\xb5\xc3\x80\xc3\x84\xc3\x87"
                                                                         "\xc3\x90\xc3\x9f\xc3\xa9\xc3\xb6\xc3\xbf");
        QCOMPARE(keyD.size(), 15);
        for (const QString &toTest : list) {
            QString key = keyA;
            QString temp1 = crypt.SimpleEnCrypt(toTest, key);
            QString temp2 = crypt.SimpleDeCrypt(temp1, key);
            QCOMPARE(temp2, toTest);
            QVERIFY(temp1 != temp2);

            key.clear();
            temp1.clear();
            temp2.clear();
            key = keyB;
            temp1 = crypt.SimpleEnCrypt(toTest, key);
            temp2 = crypt.SimpleDeCrypt(temp1, key);
            QCOMPARE(temp2, toTest);
            QVERIFY(temp1 != temp2);

            key.clear();
            temp1.clear();
            temp2.clear();
            temp1 = crypt.SimpleEnCrypt(toTest, key);
            temp2 = crypt.SimpleDeCrypt(temp1, key);
            QCOMPARE(temp2, toTest);
            QCOMPARE(temp1, temp2);

            key.clear();
            temp1.clear();
            temp2.clear();
            key = keyD;
            temp1 = crypt.SimpleEnCrypt(toTest, key);
            temp2 = crypt.SimpleDeCrypt(temp1, key);
            QCOMPARE(temp2, toTest);
            QVERIFY(temp1 != temp2);
        }
    }
};
