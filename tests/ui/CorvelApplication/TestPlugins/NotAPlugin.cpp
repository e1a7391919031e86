// A library of the folder that is no plug-in at all.
extern "C" int lw_not_a_plugin()
{
    return 1;
}
