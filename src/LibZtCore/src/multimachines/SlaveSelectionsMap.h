#pragma once

#include <QMap>
#include <QString>

namespace MultiMachines {

// One value per selection of a slave machine, in ascending selection number. Plain value, passed by copy.
template <typename T> class SlaveSelectionsMap
{
public:
    using Map = QMap<unsigned int, T>;

    static constexpr unsigned int s_firstSelection = 10;
    static constexpr unsigned int s_lastSelection = 79;

    bool contains(unsigned int selection) const { return m_values.contains(selection); }
    T value(unsigned int selection) const { return m_values.value(selection); }
    // Only a selection the map holds takes a value; false for any other.
    bool setValue(unsigned int selection, T const &value)
    {
        auto found = m_values.find(selection);
        if (found == m_values.end())
            return false;
        *found = value;
        return true;
    }
    // Adds the selection (or replaces its value).
    void insert(unsigned int selection, T const &value) { m_values.insert(selection, value); }
    int size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    Map const &values() const { return m_values; }
    typename Map::const_iterator begin() const { return m_values.constBegin(); }
    typename Map::const_iterator end() const { return m_values.constEnd(); }

    // "selection %1 %2\n" per selection.
    virtual QString toString() const
    {
        QString text;
        for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
            text += QStringLiteral("selection %1 %2\n").arg(it.key()).arg(it.value());
        return text;
    }

protected:
    // Every selection from 10 to 79 with the same value.
    void fill(T const &value)
    {
        for (unsigned int selection = s_firstSelection; selection <= s_lastSelection; ++selection)
            m_values.insert(selection, value);
    }

private:
    Map m_values;
};

} // namespace MultiMachines
