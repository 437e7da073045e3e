#pragma once

#include <string>

#include "stage/StageSandbox.hpp"

namespace yorunagi {

// A stage opened from the command line, checked against the tables before anything starts: the
// wave must be one the stage has, and an online stage plays at the fixed level the shipped
// title data gives it (the backend is not asked from the command line), unless --level says.
// False with `error` saying why when the stage cannot be opened so.
bool PrepareStageRequest(StageStartRequest& request, std::string& error);

}  // namespace yorunagi
