/*
 * Tests CDataObjectMapper, which keeps one value per integer key and binds objects by property
 * name to that key. SetValue writes the value into the named property of every object bound to the
 * key and returns whether the stored value changed. A binding made after a value was set takes
 * that value at once. Objects that are unbound or deleted no longer take writes.
 */
#include <CorvelGUIToolkit/DataObjectMapper.h>

#include <QAction>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using CorvelGUIToolkit::CDataObjectMapper;

namespace {

TEST(DataObjectMapper, AKeySetsItsPropertyOnEveryBoundObjectAndReportsAChange)
{
    CDataObjectMapper mapper;
    QObject a;
    QObject b;
    mapper.BindObject(1, &a, "enabled");
    mapper.BindObject(1, &b, "enabled");
    mapper.BindObject(1, &b, "enabled"); // once only
    mapper.BindObject(2, &a, "visible");
    // A null object is ignored, so key 3 stays with no bound objects.
    mapper.BindObject(3, nullptr, "enabled");
    EXPECT_EQ(mapper.BoundObjects(1).size(), 2);
    EXPECT_TRUE(mapper.BoundObjects(3).isEmpty());

    // A key that has never been set reports no value, and GetValue returns an invalid QVariant.
    EXPECT_FALSE(mapper.HasValue(1));
    EXPECT_FALSE(mapper.GetValue(1).isValid());
    struct Step {
        int key;
        bool value;
        bool changed;
    };
    // Worked through: the first false on key 1 counts as a change because there was no value
    // before, the same false again does not, and true does. Key 2 keeps its own value, so its
    // first false is again a change.
    const Step steps[] = {{1, false, true}, {1, false, false}, {1, true, true}, {2, false, true}, {2, false, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        EXPECT_EQ(mapper.SetValue(step.key, step.value), step.changed);
        EXPECT_EQ(mapper.GetValue(step.key).toBool(), step.value);
    }
    EXPECT_TRUE(a.property("enabled").toBool());
    EXPECT_TRUE(b.property("enabled").toBool());
    EXPECT_FALSE(a.property("visible").toBool());
    // b is bound to key 1 only, so no "visible" property was ever set on it and the read gives an
    // invalid QVariant.
    EXPECT_FALSE(b.property("visible").isValid()); // not bound to key 2
}

TEST(DataObjectMapper, ALateBindingTakesTheValueAndUnboundOrDeletedObjectsAreLeftAlone)
{
    CDataObjectMapper mapper;
    mapper.SetValue(5, false);
    QAction action(nullptr);
    mapper.BindObject(5, &action, "enabled");
    // The binding copies the stored false into the action straight away.
    EXPECT_FALSE(action.isEnabled());

    auto gone = std::make_unique<QObject>();
    mapper.BindObject(5, gone.get(), "enabled");
    gone.reset();
    EXPECT_TRUE(mapper.SetValue(5, true)); // no call on the deleted object
    EXPECT_TRUE(action.isEnabled());
    // The deleted object has left key 5's list, so only the action remains.
    EXPECT_EQ(mapper.BoundObjects(5).size(), 1);

    mapper.BindObject(6, &action, "visible");
    // One call unbinds the action from both key 5 and key 6, so the later false values leave it
    // enabled and visible.
    mapper.UnbindObject(&action);
    mapper.SetValue(5, false);
    mapper.SetValue(6, false);
    EXPECT_TRUE(action.isEnabled());
    EXPECT_TRUE(action.isVisible());
}

} // namespace
