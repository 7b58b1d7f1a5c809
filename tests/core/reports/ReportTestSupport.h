#pragma once

#include "core/reports/ReportCsv.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace kumiai::test {

// A report as its CSV file (UTF-8).
inline QByteArray csvOf(const report::Model& model)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report::writeCsv(model, buffer, csv::Encoding::Utf8);
    return buffer.data();
}

// The rows of a report as CSV lines, without the header line.
inline QStringList rowsOf(const report::Model& model)
{
    QStringList lines = QString::fromUtf8(csvOf(model)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.removeFirst();
    return lines;
}

// Compares a report's CSV with the reviewed file of the golden folder. A
// missing file fails the test; the output is left in the temporary folder
// to be reviewed and copied in.
inline void compareWithGolden(const report::Model& model, const QString& golden)
{
    const QByteArray actual = csvOf(model);
    QFile expected(QDir(QStringLiteral(KUMIAI_GOLDEN_DIR)).filePath(golden));
    if (!expected.open(QIODevice::ReadOnly)) {
        QFile out(QDir::temp().filePath(golden));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(actual);
        QFAIL(qPrintable(QStringLiteral("golden file %1 is missing; the output is in %2").arg(expected.fileName(), out.fileName())));
    }
    QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(expected.readAll()));
}

} // namespace kumiai::test
