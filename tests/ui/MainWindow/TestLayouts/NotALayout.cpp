// A library in the layouts folder that is no plug-in at all.
extern "C" int LwNotALayout()
{
    return 1;
}
