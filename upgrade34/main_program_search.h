// Where TB.EXE is, so that upgrade34 converts the TB.CFG beside it.
#pragma once

namespace tb {

// Sets programDir to the directory of TB.EXE, found in the current directory, then along PATH,
// then along TB; logs "Cannot find TB file" and ends the run when it is nowhere.
void FindMainProgram();

}  // namespace tb
