// The plausibility test of a typed e-mail address.
#include "core/EmailCheck.h"

TEST(EmailValido, NeedsSixCharactersAnAtSignAndAPointAfterIt) {
    const std::vector<std::pair<std::string, bool>> casos = {
        {"a@b.c", false},          // five characters
        {"ab@c.d", true},          // six
        {"a.b@cd", false},         // the only point stands before the at sign
        {"abcdef.g", false},       // no at sign
        {"ab@cdef", false},        // no point after it
        {"a.b@c@d.e", true},       // the part after the first at sign counts
        {"\xC3\xB1@b.c", false},   // five characters in six bytes
        {"\xC3\xB1" "a@b.c", true},
        {"", false},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(EmailValido(texto), esperado) << texto;
}
