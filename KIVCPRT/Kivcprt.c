/* Kivcprt.dll carries the C++ runtime of the framework modules; its exports come from the
   runtime archives linked whole. This function names the build for diagnostics. */
__declspec(dllexport) const char* KivcprtVersion(void)
{
    return "Kivcprt 1.0";
}
