// Stand-ins until the first-start language choice and the application of the
// language's texts to every window are built: the first-start check reads the
// option "WIN_LLENGUATGE" and shows only the language page when it is
// missing; the texts of the windows stay those of their design.
#pragma once
