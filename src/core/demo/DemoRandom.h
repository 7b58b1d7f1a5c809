#pragma once

#include <QtGlobal>

#include <random>

namespace kumiai::demo {

// The sample books' source of chance. The engine's output is fixed by the
// C++ standard; the standard distributions are not (they differ between
// library versions), so numbers are mapped here by plain arithmetic and a
// seed gives the same books everywhere.
class DemoRandom {
public:
    explicit DemoRandom(quint32 seed) : engine_(seed) {}

    // A whole number in [low, high].
    qint64 between(qint64 low, qint64 high)
    {
        return low + static_cast<qint64>(engine_() % static_cast<quint64>(high - low + 1));
    }
    // An amount in [low, high] rounded down to a multiple of `step`.
    qint64 amount(qint64 low, qint64 high, qint64 step) { return between(low / step, high / step) * step; }
    // True in `percent` of the cases.
    bool chance(int percent) { return between(0, 99) < percent; }
    template <typename List>
    const auto& pick(const List& list)
    {
        return list[static_cast<size_t>(between(0, static_cast<qint64>(std::size(list)) - 1))];
    }

private:
    std::mt19937 engine_;
};

} // namespace kumiai::demo
