#pragma once
// Regression suite of reading a file byte by byte: the MD5 digest of a
// fixed test file, read through TipoFile without text translation, must be
// the known one. The file is written by the build (make_testdata.cmake).

#include "devtools/testsuite.h"
#include "system/tipofile.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestMd5 : public QObject
{
    Q_OBJECT

private slots:
    void testFile()
    {
        QCryptographicHash hash(QCryptographicHash::Md5);
        const QString path = TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("base/file_calcola_md5.qv3");
        TipoFile file(path);
        if (!file.Open(TipoFile::ModeRead, TipoFile::AccessBinary))
            QFAIL(QStringLiteral("Test file '%1' not found").arg(path).toUtf8().constData());
        char byte = 0;
        while (file.ReadNextChar(byte))
            hash.addData(&byte, 1);
        const QString csMD5 = QString::fromLatin1(hash.result().toHex()).toUpper();
        QCOMPARE(csMD5, QStringLiteral("469C332893345AEAD8B3C4F3FE27A240"));
    }
};
