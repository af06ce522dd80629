/*
 * Before any client is set, GetClient returns no client and GetHostMainWindow returns a zero main
 * window.
 */
#include <gtest/gtest.h>

#include "RT_ClientServerInterface.h"

TEST(ClientHolder, EmptyBeforeAnyClientIsSet) {
  EXPECT_FALSE(GetClient());
  EXPECT_EQ(GetHostMainWindow(), 0);
}
