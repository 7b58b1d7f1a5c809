#include <QtTest>
class TestChartSync : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestChartSync)
#include "TestChartSync.moc"
