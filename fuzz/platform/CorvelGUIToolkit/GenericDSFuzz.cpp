// The settings reader on arbitrary bytes: it never crashes, and whatever it
// accepts it writes back as a document it accepts again, unchanged.
#include <CorvelGUIToolkit/GenericDS.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CorvelGUIToolkit::CGenericDS doc;
    if (!doc.LoadXMLData(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size))))
        return 0;
    const QByteArray saved = doc.ToXMLData();
    CorvelGUIToolkit::CGenericDS again;
    if (saved.size() <= CorvelGUIToolkit::CGenericDS::MaxFileSize) {
        if (!again.LoadXMLData(saved) || again.ToXMLData() != saved)
            std::abort();
    }
    return 0;
}
