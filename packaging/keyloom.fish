# fish completion for keyloom: its options with what they do, and the hash names after -$:.

complete -c keyloom -f
complete -c keyloom -o h -o '?' -d 'Show the help screen'
complete -c keyloom -o h2 -o '??' -d 'Show the banner with build information and the help screen with exit codes'
complete -c keyloom -o info -d 'Show the banner with build information and stop'
complete -c keyloom -o d -d 'Add the build line to the banner'
complete -c keyloom -o q -d 'No banner and no labels'
complete -c keyloom -o r -d "Every character from the system's random generator"
complete -c keyloom -o s -o a -d 'Simple passwords only, with length and hash name columns'
complete -c keyloom -o c -d 'The complex password only, with columns'
complete -c keyloom -o g -d 'The GUID only, without hashes'
complete -c keyloom -o o -d 'Everything on one line'
complete -c keyloom -o f -d 'Every line, an empty line, then the one-line output'
complete -c keyloom -o v -d 'Verbose layout, each hash on the line below its password'
complete -c keyloom -o p -d 'Passwords only: no hashes, no GUID'
complete -c keyloom -o l -d 'Length and hash name on lines of their own'
complete -c keyloom -o i -d 'Custom password from letters and digits, complex password from every character'
complete -c keyloom -o e -o b -d 'Leave the shell-sensitive characters out of the complex and custom passwords'
complete -c keyloom -o x -x -d 'Leave out exactly the characters of the next argument'
complete -c keyloom -o u -x -d 'Custom password from letters, digits and the characters of the next argument'
complete -c keyloom -o '$:' -d 'Hash algorithm, named right after the colon'
complete -c keyloom -o 'n:' -d 'Number of reports, 1 to 100000000, right after the colon'
complete -c keyloom -o j -d 'One JSON object per report, with the strength of each text in bits'
complete -c keyloom -l help -d 'Show the help screen and the options added to it, then exit'
complete -c keyloom -l version -d 'Show the version, the copyright and the licence, then exit'

# The hash names that -$: accepts, as the program lists them in frontend/RunSettings.cpp.
function __keyloom_hash_names
    set -l names MD5 SHA1 SHA2 SHA2_256 SHA2_384 SHA2_512 SHA256 SHA384 SHA512 SHA3 SHA3_256 SHA3_384 SHA3_512
    printf '%s\n' $names
end

# The names are offered whole with the option's three characters in front, once the word being
# typed starts that option; any letter case is accepted.
function __keyloom_hash_words
    set -l word (commandline -ct | string unescape)
    string match -qr -- '^[-/]\$:' $word; or return
    set -l prefix (string sub -l 3 -- $word)
    for name in (__keyloom_hash_names)
        printf '%s%s\n' $prefix $name
    end
end
complete -c keyloom -n '__keyloom_hash_words >/dev/null' -a '(__keyloom_hash_words)' -d 'Hash algorithm'
