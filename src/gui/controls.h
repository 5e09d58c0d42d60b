#pragma once

// Every control class of the form descriptions, each in a header of its own.
#include "button.h"
#include "control.h"
#include "edit.h"
#include "image.h"
#include "label.h"
#include "list_view.h"
#include "memo.h"
