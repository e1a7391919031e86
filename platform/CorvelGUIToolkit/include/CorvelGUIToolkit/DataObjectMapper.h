#pragma once

#include <CorvelGUIToolkit/Export.h>

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

namespace CorvelGUIToolkit {

// Integer keys bound to a property ("enabled", "visible", ...) of one or more
// objects: setting a key sets that property on every bound object, and the
// key keeps its last value for reading back. An object bound to a key that
// already has a value takes it at once. Objects that go are dropped quietly.
// GUI thread; a base of the controllers that keep controls in step.
class CORVELGUI_API CDataObjectMapper {
public:
    CDataObjectMapper();
    virtual ~CDataObjectMapper();

    CDataObjectMapper(const CDataObjectMapper&) = delete;
    CDataObjectMapper& operator=(const CDataObjectMapper&) = delete;

    // A null object or an empty property name is ignored; binding the same
    // object and property to a key twice keeps one binding.
    void BindObject(int key, QObject* object, const QByteArray& property);
    // Every binding of the object to the key (any property).
    void UnbindObject(int key, QObject* object);
    // Every binding of the object, under any key.
    void UnbindObject(QObject* object);

    // Sets the key and the property of its bound objects; true when the
    // key's value changed (a key without a value counts as changed).
    bool SetValue(int key, const QVariant& value);
    // The key's last value; invalid when it never had one.
    QVariant GetValue(int key) const;
    bool HasValue(int key) const;
    // The objects bound to the key that still exist.
    QVector<QObject*> BoundObjects(int key) const;

private:
    struct Binding {
        QPointer<QObject> object;
        QByteArray property;
    };
    QMap<int, QVector<Binding>> m_bindings;
    QMap<int, QVariant> m_values;
};

} // namespace CorvelGUIToolkit
