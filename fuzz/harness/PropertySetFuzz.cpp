// The serialized form of property sets, read against a schema that has every value type, a
// nested set and vectors of texts and of sets. What reads (whole, or up to a refusal) holds only
// values of the schema's types, and writes out a form that reads back whole and writes out the
// same bytes again.
#include "PropertyTestSchema.h"
#include "SettingsForm.h"

namespace {

struct Schema {
    ClientVersionOne version;
    TestSchemeSchema scheme;
    TestSchema schema{&scheme};
};

Schema& TheSchema() {
    static Schema* schema = new Schema;
    return *schema;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Schema& s = TheSchema();
    BCOwnedPropertySet set(&s.schema);
    ReadForm(set, std::vector<uint8_t>(data, data + size));
    CheckSchemaTypes(set);
    FUZZ_CHECK(!set.IsModified()); // reading never marks a set modified

    std::vector<uint8_t> form = WrittenForm(set);
    BCOwnedPropertySet again(&s.schema);
    FUZZ_CHECK(ReadForm(again, form));
    FUZZ_CHECK(WrittenForm(again) == form);
    return 0;
}
