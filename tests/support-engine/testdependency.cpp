// A library the dependent test engine needs; the tests keep it out of the loader's reach.
extern "C" __attribute__((visibility("default"))) int trem_test_dependency(void)
{
    return 0;
}
