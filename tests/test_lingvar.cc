#include "model/datei.h"

#include <gtest/gtest.h>

TEST(Platzhalter, Baut) {}
