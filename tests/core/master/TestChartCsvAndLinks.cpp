#include <QtTest>
class TestChartCsvAndLinks : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestChartCsvAndLinks)
#include "TestChartCsvAndLinks.moc"
