// A plain shared library: no plug-in metadata, no root object.
extern "C" int LwNotAPluginAnswer()
{
    return 42;
}
