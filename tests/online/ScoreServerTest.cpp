// The tests' score server itself: its stateful answers, its canned replies
// and faults, and the command that serves it to a separate program.
#include "tools/scoreserver/ScoreServer.h"
#include "support/TempDir.h"
#include "zgui/core/HttpPost.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The rows run in order against one server and build on each other, so they can't be reordered.
// Ann has id 5, so the next profile gets 6; it is then renamed to Cy and uploads 800 against Ann's
// 900. The lower time ranks first, which is why Ann's rank is 2.
TEST(ScoreServerTest, StatefulAnswers) {
    ScoreServer s;
    ASSERT_TRUE(s.listening());
    s.addProfile("Ann", 5);
    struct Case {
        const char* page;
        std::string body;
        std::string reply;
    } cases[] = {
        {"validprofilename.htm", "<request><profilename>Ann</profilename><profileid>5</profileid></request>", "valid"},
        {"validprofilename.htm", "<request><profilename>Ann</profilename><profileid>6</profileid></request>", "invalid"},
        {"validprofilename.htm", "<request><profilename>Ann</profilename></request>", "valid"},
        {"createprofilename.htm", "<request><profilename>Ann</profilename></request>", "alreadyexists"},
        {"createprofilename.htm", "<request><profilename>B&amp;o</profilename></request>", "profileid:6"},
        {"changeprofilename.htm", "<request><profileid>6</profileid><newprofilename>Ann</newprofilename></request>",
         "alreadyexists"},
        {"changeprofilename.htm", "<request><profileid>6</profileid><newprofilename>Cy</newprofilename></request>",
         "success"},
        {"setprofilescores.htm",
         "<updatescores><profile profileid=\"5\"><insert><levelscore levelname=\"lab2\" leveltype=\"one\" "
         "gameversion=\"8\" score=\"900\" /></insert></profile></updatescores>",
         "success"},
        {"setprofilescores.htm",
         "<updatescores><profile profileid=\"6\"><update><levelscore levelname=\"lab2\" leveltype=\"one\" "
         "gameversion=\"8\" score=\"800\" /></update></profile></updatescores>",
         "success"},
        {"getlevelrank.htm", "<request><profileid>5</profileid><levelname>lab2</levelname><leveltype>one</leveltype></request>",
         "rank:2"},
        {"getlevelrank.htm", "<request><profileid>5</profileid><levelname>lab3</levelname><leveltype>one</leveltype></request>",
         "norank"},
        {"getlevelscores.htm",
         "<request><startrank>1</startrank><endrank>16</endrank><levelname>lab2</levelname><leveltype>one</leveltype>"
         "</request>",
         "<highscores><score name=\"Cy\" score=\"800\"/><score name=\"Ann\" score=\"900\"/></highscores>"},
        {"getprofilescores.htm", "<request><profileid>5</profileid></request>",
         "<highscores><hashighscores><levelscore levelname=\"lab2\" leveltype=\"one\" score=\"900\"/></hashighscores>"
         "<nohighscores></nohighscores></highscores>"},
    };
    // Calls answer() directly, so this checks the server's logic without any HTTP in between.
    for (const Case& c : cases) EXPECT_EQ(s.answer(c.page, c.body), c.reply) << c.page << " " << c.body;
    // A rename moves the id to the new name: the old one is no longer found, which gives -1, and 6
    // now belongs to Cy.
    EXPECT_EQ(s.profileId("B&o"), -1) << "renamed";
    EXPECT_EQ(s.profileName(6), "Cy");
}

// Starts the real executable with pipes as its input and output, and talks to it over HTTP as a
// separate program would.
TEST(ScoreServerTest, TheCommandPrintsItsAddressListsTheGamesLevelsAndServesUntilItsInputCloses) {
    // In each pair, index 0 is the end to read from and index 1 the end to write to.
    int toServer[2], fromServer[2];
    ASSERT_EQ(pipe(toServer), 0);
    ASSERT_EQ(pipe(fromServer), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(toServer[0], 0);
        dup2(fromServer[1], 1);
        // The child must drop its own copy of the write end. While any copy is open, its input
        // never reaches the end, and the server would not notice the parent closing the pipe.
        close(toServer[1]);
        close(fromServer[0]);
        execl(NOMLIX_SCORESERVER_EXECUTABLE, "nomlix_scoreserver", "--profile", "Ann", "5", nullptr);
        // Reached only if execl fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and 127 then shows up as a wrong exit status.
        _exit(127);
    }
    close(toServer[0]);
    // With the parent's copy of the write end closed, fgets returns null if the server ends early,
    // instead of blocking forever.
    close(fromServer[1]);
    FILE* out = fdopen(fromServer[0], "r");
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, out), nullptr);
    std::string base = line;
    // Removes the line end so that page names can be appended. If the line held nothing else, the
    // search gives npos, and adding 1 wraps to 0 and clears the text.
    base.erase(base.find_last_not_of("\n") + 1);
    EXPECT_EQ(base.rfind("http://127.0.0.1:", 0), 0u) << base;

    const std::string body = "<request><profilename>Ann</profilename><profileid>5</profileid></request>";
    ZGUI::HttpPost post(base + "/validprofilename.htm", body);
    // A status of 0 means the transfer is still running, so it is polled until it changes; 1 is
    // success.
    int got = post.getStatus();
    while (got == 0) got = post.getStatus();
    EXPECT_EQ(got, 1);
    EXPECT_EQ(post.getContents(), "valid");
    // After its address the command prints one line for each request: the page, a tab and the
    // body. It must be read through the same FILE, which may already have buffered part of it.
    ASSERT_NE(fgets(line, sizeof line, out), nullptr);
    EXPECT_EQ(std::string(line), "validprofilename.htm\t" + body + "\n");
    // It lists the game's levels, so a player's times have tables to go to.
    ZGUI::HttpPost scores(base + "/getprofilescores.htm", "<request><profileid>5</profileid></request>");
    // The same polling as above, with the work done in the condition.
    while ((got = scores.getStatus()) == 0) {
    }
    EXPECT_EQ(got, 1);
    for (const char* level : {"levelname=\"lab2\" leveltype=\"one\"", "levelname=\"lab2\" leveltype=\"two\"",
                              "levelname=\"futurefull\" leveltype=\"one_deadly\""})
        EXPECT_NE(scores.getContents().find(level), std::string::npos) << level;
    // Closing the last write end is the signal to stop. It has to come before waitpid, which would
    // otherwise wait for a server that is still waiting for input.
    close(toServer[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Closed only after the server has ended, so that it doesn't write to a pipe without a reader.
    // This closes the descriptor as well.
    fclose(out);
}

}  // namespace
