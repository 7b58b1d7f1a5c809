#include <QtTest>
class TestChartEditing : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestChartEditing)
#include "TestChartEditing.moc"
