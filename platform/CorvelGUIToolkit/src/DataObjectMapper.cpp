/*
 * Stores values by integer key and writes each value into the named Qt property of every object
 * bound to that key. SetValue stores a value and pushes it to the key's live bindings. BindObject
 * adds a binding and at once applies any value already stored, so binding before or after SetValue
 * gives the same property.
 */
#include <CorvelGUIToolkit/DataObjectMapper.h>

namespace CorvelGUIToolkit {

CDataObjectMapper::CDataObjectMapper() = default;
CDataObjectMapper::~CDataObjectMapper() = default;

void CDataObjectMapper::BindObject(int key, QObject* object, const QByteArray& property)
{
    if (!object || property.isEmpty())
        return;
    QVector<Binding>& bindings = m_bindings[key];
    // A repeated object and property pair for the same key is ignored.
    for (const Binding& binding : bindings)
        if (binding.object == object && binding.property == property)
            return;
    bindings.push_back(Binding{object, property});
    const auto value = m_values.constFind(key);
    if (value != m_values.constEnd())
        object->setProperty(property.constData(), *value);
}

void CDataObjectMapper::UnbindObject(int key, QObject* object)
{
    auto it = m_bindings.find(key);
    if (it == m_bindings.end())
        return;
    QVector<Binding>& bindings = *it;
    // Walks backwards so removals don't shift the indexes still to be visited. It also drops
    // bindings whose object pointer has become null.
    for (int i = bindings.size() - 1; i >= 0; --i)
        if (!bindings[i].object || bindings[i].object == object)
            bindings.remove(i);
}

void CDataObjectMapper::UnbindObject(QObject* object)
{
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it)
        UnbindObject(it.key(), object);
}

bool CDataObjectMapper::SetValue(int key, const QVariant& value)
{
    const auto old = m_values.constFind(key);
    // True for a first value or a different one; the bindings are written either way.
    const bool changed = old == m_values.constEnd() || *old != value;
    m_values.insert(key, value);
    const auto it = m_bindings.constFind(key);
    if (it != m_bindings.constEnd()) {
        // A copy: setting a property may run code that binds or unbinds.
        const QVector<Binding> bindings = *it;
        for (const Binding& binding : bindings)
            if (binding.object)
                binding.object->setProperty(binding.property.constData(), value);
    }
    return changed;
}

QVariant CDataObjectMapper::GetValue(int key) const
{
    return m_values.value(key);
}

bool CDataObjectMapper::HasValue(int key) const
{
    return m_values.contains(key);
}

QVector<QObject*> CDataObjectMapper::BoundObjects(int key) const
{
    QVector<QObject*> objects;
    // One object bound under several property names is listed only once.
    for (const Binding& binding : m_bindings.value(key))
        if (binding.object && !objects.contains(binding.object.data()))
            objects.push_back(binding.object.data());
    return objects;
}

} // namespace CorvelGUIToolkit
