#define IDB_TEST_STRIP 101
#define IDS_TEST_GREETING 201
#define IDS_TEST_MISSING 202
// 5000 characters, in a resource script that the build writes.
#define IDS_TEST_LONG 203
