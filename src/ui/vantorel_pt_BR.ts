<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="zh_CN">
<context>
    <name>FileList</name>
    <message>
        <source>文件名</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>Caminho</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>Novo nome</translation>
    </message>
</context>
<context>
    <name>HistoryTexts</name>
    <message>
        <source>Ctrl+Z：撤销 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Z: desfazer a renomeação de %1 em %2, %3 arquivos</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z：重做 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Shift+Z: refazer a renomeação de %1 em %2, %3 arquivos</translation>
    </message>
    <message>
        <source>没有可撤销的改名</source>
        <translation>Nada mais a desfazer</translation>
    </message>
    <message>
        <source>没有可重做的改名</source>
        <translation>Nada mais a refazer</translation>
    </message>
    <message>
        <source>%1 的改名未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>A renomeação de %1 foi interrompida: o histórico guarda %2 arquivos; os últimos podem faltar</translation>
    </message>
    <message>
        <source>%1 的撤销未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>O desfazer de %1 foi interrompido: o histórico guarda %2 arquivos; os últimos podem faltar</translation>
    </message>
    <message>
        <source>%1 的重做未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>O refazer de %1 foi interrompido: o histórico guarda %2 arquivos; os últimos podem faltar</translation>
    </message>
    <message>
        <source>改名历史缺少最近的记录（其文件被清空或 WAL 被删除），那些改名已无法再撤销</source>
        <translation>O histórico de renomeações perdeu seus registros mais recentes (o arquivo foi esvaziado ou o WAL apagado): essas renomeações não podem mais ser desfeitas</translation>
    </message>
    <message>
        <source>改名历史已损坏或不是本程序的，已另存为 %1，并新建了历史</source>
        <translation>O histórico de renomeações estava danificado ou não era deste programa: foi guardado como %1 e um novo foi iniciado</translation>
    </message>
    <message>
        <source>%1 个所选文件夹已被移动或替换，其中的文件未动</source>
        <translation>%1 pastas escolhidas foram movidas ou substituídas; seus arquivos não foram tocados</translation>
    </message>
    <message>
        <source>改名历史被另一个程序锁住</source>
        <translation>outro programa bloqueou o histórico de renomeações</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘已满</source>
        <translation>o disco do histórico de renomeações está cheio</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘没有回应</source>
        <translation>o disco do histórico de renomeações não responde</translation>
    </message>
    <message>
        <source>改名历史写入失败</source>
        <translation>não foi possível gravar o histórico de renomeações</translation>
    </message>
    <message>
        <source>%1，本次改名仅可在本窗口撤销</source>
        <translation>%1: só esta janela pode desfazer este lote</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>添加文件</source>
        <translation>Adicionar arquivos</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>从列表中移除</source>
        <translation>Remover da lista</translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation>Adicionar arquivos…</translation>
    </message>
</context>
<context>
    <name>LogPlaceNote</name>
    <message>
        <source>本次改名记录在：%1</source>
        <translation>Esta renomeação é registrada em: %1</translation>
    </message>
    <message>
        <source>本次改名无法记录：日志可以放的文件夹都不能用（%1）</source>
        <translation>Esta renomeação não pode ser registrada: nenhuma pasta do registro pode ser usada (%1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>请选择您要查找的文件夹并单击‘确定’按钮！</source>
        <translation>Escolha a pasta a pesquisar e clique em ‘OK’!</translation>
    </message>
    <message>
        <source>批量增加前缀</source>
        <translation>Pôr prefixo</translation>
    </message>
    <message>
        <source>批量增加后缀</source>
        <translation>Pôr sufixo</translation>
    </message>
    <message>
        <source>批量替换内容</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>由前向后增加</source>
        <translation>No início</translation>
    </message>
    <message>
        <source>由后向前增加</source>
        <translation>No fim</translation>
    </message>
    <message>
        <source>以关键字分割保留前部分</source>
        <translation>Cortar, manter antes</translation>
    </message>
    <message>
        <source>以关键字分割保留后部分</source>
        <translation>Cortar, manter depois</translation>
    </message>
    <message>
        <source>保留关键字和前部分</source>
        <translation>Manter até a chave</translation>
    </message>
    <message>
        <source>保留关键字和后部分</source>
        <translation>Manter desde a chave</translation>
    </message>
    <message>
        <source>Vantorel1.0      ＢＹ：Quessin</source>
        <translation>Vantorel1.0      BY: Quessin</translation>
    </message>
    <message>
        <source>文件夹地址：</source>
        <translation>Pasta:</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Procurar</translation>
    </message>
    <message>
        <source>文件名标识：</source>
        <translation>Contém:</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>新版本支持文件夹拖拽了哦，快来试试吧！</source>
        <translation>Novo: solte aqui arquivos e pastas!</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>Lista de arquivos</translation>
    </message>
    <message>
        <source>选择改名方式</source>
        <translation>Modo de renomear</translation>
    </message>
    <message>
        <source>欲查找的文字：</source>
        <translation>Texto a buscar:</translation>
    </message>
    <message>
        <source>欲替换的文字：</source>
        <translation>Trocar por:</translation>
    </message>
    <message>
        <source>一键Vantorel</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>欲搜索的文字：</source>
        <translation>Texto a buscar:</translation>
    </message>
    <message>
        <source>被分割的关键字：</source>
        <translation>Cortar em:</translation>
    </message>
    <message>
        <source>以分割的关键字：</source>
        <translation>Palavra-chave:</translation>
    </message>
    <message>
        <source>欲增加的文字：</source>
        <translation>Texto a pôr:</translation>
    </message>
    <message>
        <source>欲修改的文字：</source>
        <translation>Trocar por:</translation>
    </message>
    <message>
        <source>增加文字的位置：</source>
        <translation>Na posição:</translation>
    </message>
    <message>
        <source>按 Ctrl+Z 可撤销上一次改名</source>
        <translation>Ctrl+Z desfaz a última renomeação</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Pasta</translation>
    </message>
    <message>
        <source>撤销中</source>
        <translation>Desfazendo</translation>
    </message>
    <message>
        <source>等待文件系统响应…</source>
        <translation>Aguardando o sistema de arquivos…</translation>
    </message>
    <message>
        <source>改名进行中，尚未检查</source>
        <translation>Renomeação em andamento: ainda não verificado</translation>
    </message>
    <message>
        <source>文件系统没有回应，尚未检查</source>
        <translation>O sistema de arquivos não responde: ainda não verificado</translation>
    </message>
    <message>
        <source>重做中</source>
        <translation>Refazendo</translation>
    </message>
    <message>
        <source>改名中</source>
        <translation>Renomeando</translation>
    </message>
    <message>
        <source>未改名：%1</source>
        <translation>Nada renomeado: %1</translation>
    </message>
    <message>
        <source>查找中</source>
        <translation>Buscando</translation>
    </message>
</context>
<context>
    <name>NewNameColumn</name>
    <message>
        <source>（未核对）</source>
        <translation>(não verificado) </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>(%1) </translation>
    </message>
</context>
<context>
    <name>OutcomeAnnouncement</name>
    <message>
        <source>已改名 %1 个，未改名 %2 个</source>
        <translation>%1 renomeados, %2 não</translation>
    </message>
    <message>
        <source>已撤销 %1 个，未撤销 %2 个</source>
        <translation>%1 desfeitos, %2 não</translation>
    </message>
    <message>
        <source>%1，Ctrl+Z 撤销</source>
        <translation>%1 · Ctrl+Z desfaz</translation>
    </message>
    <message>
        <source>%1，Ctrl+Shift+Z 重做</source>
        <translation>%1 · Ctrl+Y refaz</translation>
    </message>
    <message>
        <source>找到 %1 个文件</source>
        <translation>Arquivos encontrados: %1</translation>
    </message>
    <message>
        <source>“%1”中没有找到文件</source>
        <translation>Nenhum arquivo em “%1”</translation>
    </message>
    <message>
        <source>“%1”中没有找到名字含“%2”的文件</source>
        <translation>Nenhum arquivo com “%2” em “%1”</translation>
    </message>
    <message>
        <source>列表中有 %1 个文件</source>
        <translation>Arquivos na lista: %1</translation>
    </message>
</context>
<context>
    <name>RowTexts</name>
    <message>
        <source>尚未选择改名方式</source>
        <translation>nenhum modo de renomear escolhido</translation>
    </message>
    <message>
        <source>新路径与原路径相同</source>
        <translation>o novo caminho é o antigo</translation>
    </message>
    <message>
        <source>目标已存在</source>
        <translation>o destino existe</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符“%1”</source>
        <translation>o novo nome tem um caractere que este sistema de arquivos não permite: “%1”</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符</source>
        <translation>o novo nome tem um caractere que este sistema de arquivos não permite</translation>
    </message>
    <message>
        <source>新文件名是此文件系统保留的名称</source>
        <translation>o novo nome é reservado neste sistema de arquivos</translation>
    </message>
    <message>
        <source>新文件名在此文件系统上不能以“.”或空格结尾</source>
        <translation>o novo nome não pode terminar em “.” ou espaço neste sistema de arquivos</translation>
    </message>
    <message>
        <source>新文件名对此文件系统太长</source>
        <translation>o novo nome é longo demais para este sistema de arquivos</translation>
    </message>
    <message>
        <source>新路径的文件夹不存在</source>
        <translation>a pasta do novo caminho não existe</translation>
    </message>
    <message>
        <source>前面的行先占用</source>
        <translation>ocupado por uma linha anterior</translation>
    </message>
    <message>
        <source>文件已不在原处</source>
        <translation>o arquivo não está mais lá</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>sem permissão</translation>
    </message>
    <message>
        <source>名称太长</source>
        <translation>nome longo demais</translation>
    </message>
    <message>
        <source>新路径不是有效的文件名</source>
        <translation>o novo caminho não é um nome de arquivo válido</translation>
    </message>
    <message>
        <source>目标在另一个文件系统上</source>
        <translation>o destino está em outro sistema de arquivos</translation>
    </message>
    <message>
        <source>新路径经过符号链接</source>
        <translation>o novo caminho passa por um link simbólico</translation>
    </message>
    <message>
        <source>所选文件夹已被移动或替换</source>
        <translation>A pasta escolhida foi movida ou substituída</translation>
    </message>
    <message>
        <source>新路径含有“.”或“..”文件夹</source>
        <translation>O novo caminho contém uma pasta “.” ou “..”</translation>
    </message>
    <message>
        <source>已不是列出时的文件</source>
        <translation>Não é mais o arquivo listado</translation>
    </message>
    <message>
        <source>系统会拒绝</source>
        <translation>o sistema recusaria</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>a pasta não existe</translation>
    </message>
    <message>
        <source>上次改名失败：</source>
        <translation>A última renomeação falhou: </translation>
    </message>
    <message>
        <source>撤销失败：</source>
        <translation>O desfazer falhou: </translation>
    </message>
    <message>
        <source>
文件仍在：</source>
        <translation>
O arquivo ainda está em: </translation>
    </message>
    <message>
        <source>
文件现在在：</source>
        <translation>
O arquivo agora está em: </translation>
    </message>
    <message>
        <source>将改名，但文件夹部分也会改变：文件将移到另一个文件夹</source>
        <translation>Será renomeado, mas a pasta também muda: o arquivo irá para outra pasta</translation>
    </message>
    <message>
        <source>将改名</source>
        <translation>Será renomeado</translation>
    </message>
    <message>
        <source>不会改名：新路径处已有文件</source>
        <translation>Não será renomeado: já existe um arquivo no novo caminho</translation>
    </message>
    <message>
        <source>不会改名：没有权限更改所在的文件夹</source>
        <translation>Não será renomeado: sem permissão para alterar sua pasta</translation>
    </message>
    <message>
        <source>不会改名：</source>
        <translation>Não será renomeado: </translation>
    </message>
    <message>
        <source>（尚未与前面的行核对）</source>
        <translation> (ainda não conferido com as linhas acima)</translation>
    </message>
    <message>
        <source>
原路径：</source>
        <translation>
Caminho antigo: </translation>
    </message>
    <message>
        <source>
新路径：</source>
        <translation>
Caminho novo: </translation>
    </message>
    <message>
        <source>将改名 %1 个</source>
        <translation>%1 serão renomeados</translation>
    </message>
    <message>
        <source>；不会改名 %1 个（%2）</source>
        <translation>; %1 não (%2)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>这是文件夹</source>
        <translation>é uma pasta</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>arquivo ou pasta inexistente</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>uma parte do caminho não é uma pasta</translation>
    </message>
    <message>
        <source>新路径处是一个文件夹</source>
        <translation>há uma pasta no novo caminho</translation>
    </message>
    <message>
        <source>文件或文件夹正被使用</source>
        <translation>o arquivo ou a pasta está em uso</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>o arquivo está sendo executado</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>o sistema de arquivos é somente leitura</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>o disco está cheio</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>a cota de disco foi excedida</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>um erro de entrada/saída</translation>
    </message>
    <message>
        <source>符号链接太多或成环</source>
        <translation>links simbólicos demais, ou um ciclo</translation>
    </message>
    <message>
        <source>不能这样改名（例如把文件夹移进它自己里面）</source>
        <translation>esta renomeação não é possível (uma pasta dentro de si mesma, por exemplo)</translation>
    </message>
    <message>
        <source>文件夹中的链接数已达上限</source>
        <translation>a pasta tem links demais</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>memória esgotada</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>arquivos abertos demais</translation>
    </message>
    <message>
        <source>网络文件已失效，请重新打开文件夹</source>
        <translation>o arquivo de rede expirou; abra a pasta de novo</translation>
    </message>
    <message>
        <source>文件所在的设备已断开</source>
        <translation>o dispositivo do arquivo foi desconectado</translation>
    </message>
    <message>
        <source>操作超时</source>
        <translation>tempo esgotado</translation>
    </message>
    <message>
        <source>文件系统不支持这种改名</source>
        <translation>o sistema de arquivos não permite esta renomeação</translation>
    </message>
    <message>
        <source>操作被打断，请重试</source>
        <translation>interrompido; tente de novo</translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation>erro do sistema (número %1)</translation>
    </message>
    <message>
        <source>新路径处已不是改名时的那个文件，未撤销</source>
        <translation>agora há outro arquivo no novo caminho; não desfeito</translation>
    </message>
    <message>
        <source>不会改名：这是文件夹。要改名其中的文件，请把文件夹输入或拖到“文件夹地址”，再按“查找”</source>
        <translation>Não será renomeado: é uma pasta. Para renomear seus arquivos, digite ou solte a pasta em “Pasta:” e pressione “Buscar”</translation>
    </message>
    <message>
        <source>文件名中没有“.”</source>
        <translation>o nome não tem “.”</translation>
    </message>
    <message>
        <source>主名中没有关键字</source>
        <translation>falta a palavra-chave no nome base</translation>
    </message>
    <message>
        <source>不会改名：“%1”先改名到了同一个新路径</source>
        <translation>Não será renomeado: “%1” toma antes o mesmo novo caminho</translation>
    </message>
    <message>
        <source>主名中没有“%1”</source>
        <translation>o nome base não tem “%1”</translation>
    </message>
    <message>
        <source>“%1”先占用</source>
        <translation>“%1” o toma antes</translation>
    </message>
</context>
</TS>
